#pragma once

#include "registers/picklists/FormListaTCE.h"
#include "platform/data/DataSet.h"

/// The fixed list of retention types (1 ISS to 5 Outras Consignações),
/// rebuilt each time it is shown; it has no search and deletes nothing. On
/// OK the caller reads CODIGO from `dados()`.
class TFListaRetencao : public FormListaTCE {
    Q_OBJECT
public:
    explicit TFListaRetencao(QWidget *parent = nullptr);

    data::DataSet &dados() { return cdsRetencao; }

protected:
    void aoMostrar() override;
    void pesquisar() override {}

private:
    data::DataSet cdsRetencao;
};
