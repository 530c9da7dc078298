/*
 * Shows the retention types as a picklist with search turned off, bound to the CODIGO and
 * DESCRICAO columns.
 */
#include "registers/picklists/TFListaRetencao.h"

#include "registers/picklists/TabelaRetencao.h"

#include <QLabel>

TFListaRetencao::TFListaRetencao(QWidget *parent) : FormListaTCE(parent), cdsRetencao(QStringLiteral("cdsRetencao"))
{
    setObjectName(QStringLiteral("FListaRetencao"));
    MontaTabelaRetencao(cdsRetencao);
    ligaDados(cdsRetencao, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
    semPesquisa();
    lblStatus->setText(QStringLiteral("TIPO DE RETENÇÃO"));
}

void TFListaRetencao::aoMostrar()
{
    // Rebuilding closes and refills the table each time, so the cursor starts on the first type
    // again.
    MontaTabelaRetencao(cdsRetencao);
}
