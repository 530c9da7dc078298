/*
 * Checks the expense and revenue result holders: each of their four setters must land in its own
 * getter, and a fresh expense result starts with empty texts.
 */
#include "pcasp/TPCASPDespesaResult.h"
#include "pcasp/TPCASPReceitaResult.h"

#include <QStringList>
#include <gtest/gtest.h>

// Four texts each, easy to cross: every setter must reach its own getter only.
TEST(Resultados, eachSetterFillsItsOwnText)
{
    TPCASPDespesaResult despesa;
    despesa.SetContaDebito("cd");
    despesa.SetContaCredito("cc");
    despesa.SetFiltroDebito("fd");
    despesa.SetFiltroCredito("fc");
    // The getters are read in a different order from the setters, so two swapped fields fail the
    // comparison.
    EXPECT_EQ(QStringList({despesa.GetContaDebito(), despesa.GetFiltroDebito(), despesa.GetContaCredito(),
                           despesa.GetFiltroCredito()}),
              QStringList({"cd", "fd", "cc", "fc"}));

    TPCASPReceitaResult receita;
    receita.SetCONTA_BALCO_PATRIM_V("cv");
    receita.SetCONTA_BALCO_PATRIM_C("cc");
    receita.SetFILTRO_BALCO_PATRIM_V("fv");
    receita.SetFILTRO_BALCO_PATRIM_C("fc");
    EXPECT_EQ(QStringList({receita.GetCONTA_BALCO_PATRIM_V(), receita.GetCONTA_BALCO_PATRIM_C(),
                           receita.GetFILTRO_BALCO_PATRIM_V(), receita.GetFILTRO_BALCO_PATRIM_C()}),
              QStringList({"cv", "cc", "fv", "fc"}));
    EXPECT_TRUE(TPCASPDespesaResult().GetContaDebito().isEmpty());
}
