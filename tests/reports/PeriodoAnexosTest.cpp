/*
 * Checks how the screen's reference becomes the period an annex prints for: a month, two dates and
 * a year go through PeriodoAnexos::DoClique. One parameterised test runs a table of named cases.
 * Each case gives either no period or the expected start, end and porPeriodo flag, and the month
 * is always copied through unchanged. A separate test checks the month label that ItemMes builds,
 * with its two-digit number.
 */
#include "reports/annexes/PeriodoAnexos.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the screen state, whether DoClique should yield a period, and the expected
// dates and porPeriodo flag. nome becomes the gtest case name.
struct CasoPeriodo {
    const char *nome;
    ReferenciaTela tela;
    bool escolhido;
    QDate inicio, fim;
    bool porPeriodo;
};

class PeriodoAnexosTest : public ::testing::TestWithParam<CasoPeriodo> {};

TEST_P(PeriodoAnexosTest, readsTheReferenceAtClickTime)
{
    const CasoPeriodo &caso = GetParam();
    const std::optional<PeriodoAnexos> periodo = PeriodoAnexos::DoClique(caso.tela);
    ASSERT_EQ(periodo.has_value(), caso.escolhido);
    // When no period is expected, the test stops after checking that DoClique returned none.
    if (!periodo)
        return;
    EXPECT_EQ(periodo->dtIni, caso.inicio);
    EXPECT_EQ(periodo->dtFim, caso.fim);
    EXPECT_EQ(periodo->porPeriodo, caso.porPeriodo);
    EXPECT_EQ(periodo->mes, caso.tela.mes);
}

INSTANTIATE_TEST_SUITE_P(
    Referencias, PeriodoAnexosTest,
    ::testing::Values(
        CasoPeriodo{"marchIsTheWholeMonth", {3, {}, {}, 2019}, true, QDate(2019, 3, 1), QDate(2019, 3, 31), false},
        CasoPeriodo{"januaryStartsOnTheSecond", {1, {}, {}, 2019}, true, QDate(2019, 1, 2), QDate(2019, 1, 31), false},
        CasoPeriodo{"februaryOfALeapYear", {2, {}, {}, 2020}, true, QDate(2020, 2, 1), QDate(2020, 2, 29), false},
        CasoPeriodo{"periodWinsOverMonth", {3, QDate(2019, 2, 10), QDate(2019, 2, 20), 2019}, true, QDate(2019, 2, 10),
                    QDate(2019, 2, 20), true},
        CasoPeriodo{"periodWithoutMonth", {0, QDate(2019, 2, 10), QDate(2019, 2, 20), 2019}, true, QDate(2019, 2, 10),
                    QDate(2019, 2, 20), true},
        // Dates cleared since the last print: the month counts again, afresh.
        CasoPeriodo{"clearedDatesFallBackToTheMonth", {4, {}, {}, 2019}, true, QDate(2019, 4, 1), QDate(2019, 4, 30),
                    false},
        CasoPeriodo{"oneDateNeedsTheMonth", {0, QDate(2019, 2, 10), {}, 2019}, false, {}, {}, false},
        CasoPeriodo{"nothingChosen", {0, {}, {}, 2019}, false, {}, {}, false}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ItemMes, listsTheMonthWithItsNumber)
{
    EXPECT_EQ(ItemMes(3), QStringLiteral(u"03 - Março"));
    EXPECT_EQ(ItemMes(12), QStringLiteral("12 - Dezembro"));
}

} // namespace
