#pragma once

#include "registers/picklists/FormListaTCE.h"
#include "registers/picklists/TDM_ListaCATEC.h"

#include <memory>

/// The pick list of the court's sub-elements of one element. The caller
/// sets `ELEMENTO` and `DESDOBRO` (the register row's element and two-digit
/// unfolding), the title and the status line; on OK it reads SUB and
/// DESCRICAO from `dados()`. Every change of the code runs the search; a
/// click on a column title sorts.
class TFListaCATEC : public FormListaTCE {
    Q_OBJECT
public:
    explicit TFListaCATEC(QWidget *parent = nullptr);
    ~TFListaCATEC() override;

    QString ELEMENTO;
    QString DESDOBRO;
    data::DataSet &dados() { return m_dm->cdsCATEC; }

protected:
    void aoMostrar() override;
    void pesquisar() override;
    bool descePelaSeta(const QLineEdit *) const override { return true; }

private:
    std::unique_ptr<TDM_ListaCATEC> m_dm;
};
