/*
 * Tests the tool that clears the sent mark ENVIOU_TCE, setting it to N, on DESPES and DESSUB
 * records of one day. TDM_Destravar::DiaDestravado turns an item index into a day counted back
 * from a given date, and _Destravar unlocks that day's records. An error in any statement rolls
 * all of them back and is thrown to the caller. TDestravarRegistros is the dialog over it.
 */
#include "registers/maintenance/TDestravarRegistros.h"

#include "core/app/FabricaTelas.h"
#include "tests/registers/FotografaTela.h"
#include "tests/registers/maintenance/FerramentasTestBase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

namespace {

class DestravarTest : public testsupport::FerramentasTest {
protected:
    /// The sent marks, day by day: "date|mark" per row of the table.
    QStringList marcas(const char *tabela)
    {
        // Counting per date and mark means "2019-03-29|N|3" reads as three records of that day
        // unlocked.
        return linhas(u"SELECT DATAE, ENVIOU_TCE, COUNT(*) FROM "_qs + QLatin1String(tabela)
                      + u" GROUP BY DATAE, ENVIOU_TCE ORDER BY DATAE, ENVIOU_TCE"_qs);
    }
};

TEST_F(DestravarTest, theDayOfEachItemCountsBackFromToday)
{
    const QDate segunda(2019, 3, 4);
    EXPECT_EQ(TDM_Destravar::DiaDestravado(0, segunda), segunda);
    EXPECT_EQ(TDM_Destravar::DiaDestravado(1, segunda), QDate(2019, 3, 3));
    // Calendar days are counted back, weekends included.
    EXPECT_EQ(TDM_Destravar::DiaDestravado(2, segunda), QDate(2019, 3, 2)) << "Monday's item 2 is the Saturday";
    EXPECT_EQ(TDM_Destravar::DiaDestravado(0, QDate(2019, 3, 1)), QDate(2019, 3, 1));
    // Counting back crosses month ends: two days before 1 March 2019 is 27 February.
    EXPECT_EQ(TDM_Destravar::DiaDestravado(2, QDate(2019, 3, 1)), QDate(2019, 2, 27));
}

TEST_F(DestravarTest, onlyTheChosenDaysRecordsAreUnlocked)
{
    // Every record starts marked S, so any N afterwards was set by _Destravar.
    executa(u"UPDATE DESPES SET ENVIOU_TCE = 'S'"_qs);
    executa(u"UPDATE DESSUB SET ENVIOU_TCE = 'S'"_qs);
    TDM_Destravar dados;
    // Item 2 counted from 31 March gives 29 March.
    dados._Destravar(2, QDate(2019, 3, 31));
    EXPECT_EQ(interacao.lastText(), u"Arquivos Destravados Com Sucesso!"_qs);
    const QStringList liquidacoes = marcas("DESSUB");
    EXPECT_TRUE(liquidacoes.contains(u"2019-03-29|N|3"_qs)) << liquidacoes.join(u"; "_qs).toStdString();
    // Exactly one N group remains, so only that day changed.
    EXPECT_EQ(liquidacoes.filter(u"|N|"_qs).size(), 1) << "other days keep their marks";

    dados._Destravar(0, QDate(2019, 3, 1));
    const QStringList empenhos = marcas("DESPES");
    EXPECT_TRUE(empenhos.contains(u"2019-03-01|N|3"_qs)) << empenhos.join(u"; "_qs).toStdString();
    EXPECT_EQ(empenhos.filter(u"|N|"_qs).size(), 1);
    EXPECT_FALSE(modulo.Conexao.InTransaction());
}

TEST_F(DestravarTest, anErrorInOneStatementUnlocksNothing)
{
    executa(u"UPDATE DESPES SET ENVIOU_TCE = 'S'"_qs);
    executa(u"UPDATE DESSUB SET ENVIOU_TCE = 'S'"_qs);
    // Puts a DESSUB row on 1 March, so unlocking that day reaches the table whose trigger fails.
    executa(u"UPDATE DESSUB SET DATAE = '01.03.2019' WHERE PKEMP = 11"_qs);
    executa(u"CREATE EXCEPTION E_TESTE_TRAVA 'bloqueado'"_qs);
    executa(u"CREATE TRIGGER T_TESTE_TRAVA FOR DESSUB BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_TRAVA; END"_qs);
    TDestravarRegistros tela;
    tela.show();
    // The dialog opens with item 0 selected.
    EXPECT_EQ(tela.RgDestravar->checkedId(), 0);
    TDM_Destravar dados;
    // The error is thrown, not shown, as the empty message list below confirms.
    EXPECT_ANY_THROW(dados._Destravar(0, QDate(2019, 3, 1)));
    EXPECT_TRUE(marcas("DESPES").filter(u"|N|"_qs).isEmpty()) << "the commitments stay locked too";
    EXPECT_FALSE(modulo.Conexao.InTransaction());
    EXPECT_TRUE(interacao.messages.empty());
    testsupport::fotografaTela(tela, u"TDestravarRegistros"_qs);
    tela.BtnCancel->click();
    EXPECT_FALSE(tela.isVisible());
}

TEST(TelasRegistradas, theMainWindowCommandsFindTheirScreens)
{
    // Each screen name must be registered with FabricaTelas::Programa().
    for (const QString &tela : {u"TfrmAcerto"_qs, u"TfrmContaCorrentePI"_qs, u"TDestravarRegistros"_qs})
        EXPECT_TRUE(FabricaTelas::Programa().Registrada(tela)) << tela.toStdString();
}

} // namespace
