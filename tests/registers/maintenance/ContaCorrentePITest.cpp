/*
 * Tests the screen that lists DESCON bank accounts per entity and sets their DT_INSERIR. CBOENT
 * picks the entity, where index 0 lists all six accounts, and BITAPLICAR reloads the dataset cds.
 * BitAlterar stamps EvDateEdit1's date on every listed row, and a date can also be typed per row
 * in the grid's first column through a TEvDateEdit editor. Only bitok writes the pending changes,
 * in one transaction, while bitcancelar drops them. Rows are read back through another connection,
 * which tells pending changes from written ones.
 */
#include "registers/maintenance/TfrmContaCorrentePI.h"

#include "core/dates/TEvDateEdit.h"
#include "tests/registers/FotografaTela.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/registers/maintenance/FerramentasTestBase.h"

#include <QComboBox>
#include <QPushButton>
#include <QPointer>
#include <QTableView>
#include <QTest>

using testsupport::valoresColuna;

namespace {

// Every account's number, entity and date in a stable order, used as the stored-state snapshot.
const QString contasDatas = u"SELECT CONTA, EMPRESA, DT_INSERIR FROM DESCON ORDER BY CONTA, EMPRESA"_qs;

class ContaCorrentePITest : public testsupport::FerramentasTest {};

TEST_F(ContaCorrentePITest, theEntityListAndTheAccountsOfAllOrOneEntity)
{
    TfrmContaCorrentePI tela;
    tela.resize(1280, 720);
    tela.show();
    // Consolidated first, then each entity by its number.
    ASSERT_EQ(tela.CBOENT->count(), 3);
    EXPECT_EQ(tela.CBOENT->itemText(0), u"00 - CONSOLIDADO"_qs);
    EXPECT_EQ(tela.CBOENT->itemText(1), u"01 - PREFEITURA MUNICIPAL DE AÇUDE NOVO"_qs);
    EXPECT_EQ(tela.CBOENT->itemText(2), u"02 - FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_qs);
    data::DataSet &contas = tela.dados().cds;
    testsupport::fotografaTela(tela, u"TfrmContaCorrentePI"_qs);
    // Before any entity is applied, the list holds all six accounts of both entities.
    EXPECT_EQ(valoresColuna(contas, u"CONTA"_qs), (QStringList{u"12345-6"_qs, u"23456-7"_qs, u"34567-8"_qs,
                                                             u"45678-9"_qs, u"CAIXA"_qs, u"CAIXAFMS"_qs}));
    // Entity 02 leaves its two accounts, and their NOME column shows the entity's name.
    tela.CBOENT->setCurrentIndex(2);
    tela.BITAPLICAR->click();
    EXPECT_EQ(valoresColuna(contas, u"CONTA"_qs), (QStringList{u"34567-8"_qs, u"CAIXAFMS"_qs}));
    EXPECT_EQ(valoresColuna(contas, u"NOME"_qs).first(), u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_qs);
    tela.CBOENT->setCurrentIndex(0);
    tela.BITAPLICAR->click();
    EXPECT_EQ(contas.recordCount(), 6);
    // An index of -1 means no entity is chosen, so the screen refuses with a message instead of
    // reloading.
    tela.CBOENT->setCurrentIndex(-1);
    tela.BITAPLICAR->click();
    EXPECT_EQ(interacao.lastText(), u"Selecione uma Entidade ..."_qs);
    tela.reject();
}

TEST_F(ContaCorrentePITest, alterarTodasDatesTheListedAccountsOnlyWhenSaved)
{
    const QStringList antes = linhas(contasDatas);
    TfrmContaCorrentePI tela;
    tela.show();
    // With the date edit still empty, BitAlterar refuses and leaves cds without changes.
    tela.BitAlterar->click();
    EXPECT_EQ(interacao.lastText(), u"Data Inválida!"_qs);
    EXPECT_EQ(tela.dados().cds.changeCount(), 0) << "nothing changed";

    tela.CBOENT->setCurrentIndex(2);
    tela.BITAPLICAR->click();
    tela.EvDateEdit1->setDateValue(QDate(2019, 4, 1));
    tela.BitAlterar->click();
    // Both listed accounts show 01/04/2019 in dd/MM/yyyy form, but only in the dataset so far.
    EXPECT_EQ(valoresColuna(tela.dados().cds, u"DT_INSERIR"_qs), (QStringList(2, u"01/04/2019"_qs)));
    EXPECT_EQ(linhas(contasDatas), antes) << "nothing written before the save";
    tela.bitok->click();
    EXPECT_EQ(interacao.lastText(), u"Informações Salvas Com Sucesso!"_qs);
    // Only the two entity 2 accounts that were listed changed; entity 1 keeps 2019-01-01.
    EXPECT_EQ(linhas(contasDatas), (QStringList{u"12345-6|1|2019-01-01"_qs, u"23456-7|1|2019-01-01"_qs,
                                               u"34567-8|2|2019-04-01"_qs, u"45678-9|1|2019-01-01"_qs,
                                               u"CAIXA|1|2019-01-01"_qs, u"CAIXAFMS|2|2019-04-01"_qs}));
    EXPECT_FALSE(modulo.Conexao.InTransaction());
    tela.reject();
}

TEST_F(ContaCorrentePITest, anAccountNumberSharedByTwoEntitiesIsWrittenOnlyForTheListedOne)
{
    // The product's databases keep the same number in several entities.
    executa(u"ALTER TABLE DESCON_DETALHE DROP CONSTRAINT FK_DESCON_DETALHE_DESCON"_qs);
    // Without the key, 12345-6 can exist under entity 1 and entity 2 at once, so a write keyed by
    // the number alone would date both rows.
    executa(u"ALTER TABLE DESCON DROP CONSTRAINT PK_DESCON"_qs);
    executa(u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, RECUR, EMPRESA, DT_INSERIR) "
            "VALUES ('12345-6', '001', '1234-5', '311201', 'FMS - MOVIMENTO', 2, '01.01.2019')"_qs);
    TfrmContaCorrentePI tela;
    tela.show();
    tela.CBOENT->setCurrentIndex(1);
    tela.BITAPLICAR->click();
    ASSERT_TRUE(tela.dados().cds.locate(u"CONTA"_qs, fb::Value(u"12345-6"_qs)));
    // The model rows are counted from zero while recNo is one higher, hence the minus one.
    const QModelIndex data = tela.wwDbGrid1->model()->index(tela.dados().cds.recNo() - 1, 0);
    EXPECT_TRUE(tela.wwDbGrid1->model()->setData(data, u"01/06/2019"_qs)) << "the date is typed in the grid";
    tela.bitok->click();
    // Entity 1's row takes the typed date, and entity 2's row with the same number keeps its own.
    EXPECT_EQ(linhas(u"SELECT EMPRESA, DT_INSERIR FROM DESCON WHERE CONTA = '12345-6' ORDER BY EMPRESA"_qs),
              (QStringList{u"1|2019-06-01"_qs, u"2|2019-01-01"_qs}));
    tela.reject();
}

// The grid's Data column takes what the program's date edits take: bare
// digits fill the day/month/year mask, "." types the separator, a partial or
// impossible date is completed on leaving, no digit at all empties it.
TEST_F(ContaCorrentePITest, theGridTakesDatesTypedAsTheDateEditsTakeThem)
{
    // Pins today at 20 May 2019, so completing a partial date is predictable: 0104 takes the year
    // 2019.
    EvDateText::setClock([] { return QDate(2019, 5, 20); });
    // 31022019 is completed to 28/02/2019, the last day of February 2019, and an empty entry
    // stores a null date.
    const struct {
        const char *digitado;
        QString gravado;
    } casos[] = {
        {"01022019", u"01/02/2019"_qs},
        {"1.3.19", u"01/03/2019"_qs},
        {"31022019", u"28/02/2019"_qs},
        {"0104", u"01/04/2019"_qs},
        {"", QString()},
    };
    TfrmContaCorrentePI tela;
    tela.show();
    QTableView *grade = tela.wwDbGrid1;
    for (const auto &caso : casos) {
        // Row 1 is account 23456-7, the second by number with no entity filter, the row saved at
        // the end.
        const QModelIndex data = grade->model()->index(1, 0);
        grade->setCurrentIndex(data);
        grade->edit(data);
        QPointer<TEvDateEdit> editor = grade->findChild<TEvDateEdit *>();
        ASSERT_NE(editor, nullptr) << caso.digitado;
        // Selecting and deleting the previous value makes each case type into an empty mask.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, QString::fromLatin1(caso.digitado));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The closed editor is deleted later; delivering DeferredDelete nulls the QPointer, so
        // closing can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(grade->model()->index(1, 0).data().toString(), caso.gravado) << caso.digitado;
        EXPECT_TRUE(editor.isNull()) << "the editor closes on Enter";
    }
    grade->setCurrentIndex(grade->model()->index(1, 0));
    grade->edit(grade->currentIndex());
    QTest::keyClicks(grade->findChild<TEvDateEdit *>(), u"15062019"_qs);
    QTest::keyClick(grade->findChild<TEvDateEdit *>(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tela.bitok->click();
    EXPECT_EQ(interacao.lastText(), u"Informações Salvas Com Sucesso!"_qs);
    EXPECT_EQ(linhas(u"SELECT DT_INSERIR FROM DESCON WHERE CONTA = '23456-7'"_qs), QStringList{u"2019-06-15"_qs});
    // Restores the real clock so later tests are unaffected.
    EvDateText::setClock({});
    tela.reject();
}

TEST_F(ContaCorrentePITest, aRefusedSaveRollsEverythingBackAndVoltarDiscards)
{
    // The check refuses 01.07.2019 only on account CAIXA, so the save fails on that one row while
    // the other accounts are valid.
    executa(u"ALTER TABLE DESCON ADD CONSTRAINT CK_TESTE_DATA CHECK (DT_INSERIR <> '01.07.2019' OR CONTA <> 'CAIXA')"_qs);
    const QStringList antes = linhas(contasDatas);
    TfrmContaCorrentePI tela;
    tela.show();
    tela.EvDateEdit1->setDateValue(QDate(2019, 7, 1));
    tela.BitAlterar->click();
    // Cleared so the messages checked below come only from the save.
    interacao.messages.clear();
    tela.bitok->click();
    ASSERT_FALSE(interacao.messages.empty());
    EXPECT_NE(interacao.lastText(), u"Informações Salvas Com Sucesso!"_qs);
    EXPECT_EQ(linhas(contasDatas), antes) << "no account dated alone";
    // The refused save keeps the edits pending in the dataset, where they can be corrected.
    EXPECT_GT(tela.dados().cds.changeCount(), 0) << "the changes stay on screen";
    tela.bitcancelar->click();
    // Cancelling closes the dataset and writes nothing.
    EXPECT_FALSE(tela.dados().cds.isActive());
    EXPECT_EQ(linhas(contasDatas), antes);
    EXPECT_FALSE(modulo.Conexao.InTransaction());
}

} // namespace
