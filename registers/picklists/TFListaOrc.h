#pragma once

#include "registers/picklists/FormListaTCE.h"
#include "registers/picklists/TDM_ListaOrc.h"

#include <memory>

/// The pick list of the court's budget-revenue codes. The caller sets the
/// title, the status line and the initial code `edCodigo` (maybe disabled).
/// Synthetic accounts are painted teal and cannot be chosen: while one is
/// the current row the list does not close, whatever the button.
class TFListaOrc : public FormListaTCE {
    Q_OBJECT
public:
    explicit TFListaOrc(QWidget *parent = nullptr);
    ~TFListaOrc() override;

    data::DataSet &dados() { return m_dm->cdsOrc; }

protected:
    void pesquisar() override;
    bool podeFechar() override;
    void mostraAjuda() override;

private:
    std::unique_ptr<TDM_ListaOrc> m_dm;
};
