#pragma once

#include "registers/picklists/FormListaTCE.h"
#include "registers/picklists/TDM_Lista.h"

#include <memory>

/// The pick list of the court codes of one list ("01", "09", "10", "37"),
/// searched by code prefix and description. The caller sets `LISTA`, the
/// title `pNome` and the status `lblStatus`, shows it and, on OK, reads
/// CODIGO from `dados()`.
class TFLista : public FormListaTCE {
    Q_OBJECT
public:
    explicit TFLista(QWidget *parent = nullptr);
    ~TFLista() override;

    QString LISTA;
    data::DataSet &dados() { return m_dm->cdsLista; }

protected:
    void aoMostrar() override;
    void pesquisar() override;

private:
    std::unique_ptr<TDM_Lista> m_dm;
};
