/*
 * Exercises the budget-unit register on the demo installation: its data module lists the units in
 * use, and its screen edits their court fields in a panel beside the grid. Each test builds either
 * the module alone, opened with _Show, or the whole screen, which stays in browse mode until
 * Editar. Helpers run SQL as another user to shape the demo data, read a unit's committed column
 * through a separate connection, and type into panel inputs with real key clicks. The tests cover
 * the listing, empty and unconfigured databases, saving in one transaction, rollback on refusal,
 * value ranges, keyboard handling, Esc and cell colours.
 */
#include "registers/units/TFSagresUnidade.h"

#include "core/app/FabricaTelas.h"
#include "core/db/Tdm.h"
#include "core/errors/Aplicacao.h"
#include "platform/fb/Statement.h"
#include "registers/frame/ComboDados.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/frame/EditDados.h"
#include "registers/frame/PaletaCadastro.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/registers/ComoOutroUsuario.h"
#include "tests/registers/FotografaTela.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::valoresColuna;

namespace {

// Message shown when no budget unit is in use.
const QString nenhuma = u"Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"_qs;

/// The demo installation, the database module and the budget-unit register.
class SagresUnidadeTest : public testing::Test {
protected:
    // Clears the same state before and after each test.
    void SetUp() override { EsqueceTerminoPedido(); }
    void TearDown() override { EsqueceTerminoPedido(); }

    // Changes the demo data as another user before the register reads it.
    void executa(const QString &sql) { testsupport::executaComoOutro(instalacao, sql); }
    /// A column of a unit as another user reads it.
    QString leUnidade(const QString &codlo, const QString &coluna)
    {
        fb::Connection outra = instalacao.conecta();
        fb::Statement consulta(outra, nullptr, u"SELECT "_qs + coluna + u" FROM TABUNIDADE WHERE CODLO = ?"_qs);
        consulta.setParameters({fb::Value(codlo)});
        consulta.execute();
        return consulta.fetch() ? consulta.value(0).toString() : u"<none>"_qs;
    }
    /// Types `texto` into a panel input as the user would.
    static void digita(EditDados *campo, const QString &texto)
    {
        // Selecting everything first makes the typed text replace what the input held, and
        // keyClicks passes through the input's own filtering.
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }

    testsupport::ScriptedInteraction interacao;
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
};

TEST_F(SagresUnidadeTest, theListHoldsTheUnitsOfAppropriationsFormerUnitsAndPayables)
{
    {
        // This first module is destroyed at the end of the block, before the data changes; the
        // second one reads the data afresh.
        TDM_SagresUnidade dados;
        ASSERT_TRUE(dados._Show());
        EXPECT_EQ(valoresColuna(dados.cdsUnidade, u"CODLO"_qs),
                  (QStringList{u"0201001"_qs, u"0202001"_qs, u"0203001"_qs, u"0204001"_qs}));
        // In the demo, the four units carry CODAUDESP values 1 to 4.
        EXPECT_EQ(valoresColuna(dados.cdsUnidade, u"CODAUDESP"_qs), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    }
    // A unit only recorded as the former unit of a commitment, and one whose
    // code carries a quote: the codes are never spliced into the SQL.
    executa(u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '099', '01', '0209901', 'EXTINTA')"_qs);
    // In SQL, '' stands for one quote, so this unit's code is 02'9801.
    executa(u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '098', '01', '02''9801', 'ASPAS')"_qs);
    // MIN and MAX pick two different commitments, one for each new unit, as its former unit.
    executa(u"UPDATE DESPES SET CODLO_ANT = '0209901' WHERE PKEMP = (SELECT MIN(PKEMP) FROM DESPES)"_qs);
    executa(u"UPDATE DESPES SET CODLO_ANT = '02''9801' WHERE PKEMP = (SELECT MAX(PKEMP) FROM DESPES)"_qs);
    TDM_SagresUnidade dados;
    ASSERT_TRUE(dados._Show());
    const QStringList codigos = valoresColuna(dados.cdsUnidade, u"CODLO"_qs);
    EXPECT_TRUE(codigos.contains(u"0209901"_qs)) << codigos.join(u","_qs).toStdString();
    EXPECT_TRUE(codigos.contains(u"02'9801"_qs)) << codigos.join(u","_qs).toStdString();
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
}

TEST_F(SagresUnidadeTest, aDatabaseWithNoUnitInUseSaysSoAndLeavesTheGridEmpty)
{
    // After these two updates, no unit is in use.
    executa(u"UPDATE DESDIS SET EXTRA = 'S'"_qs);
    executa(u"UPDATE DESPES SET CODLO_ANT = NULL"_qs);
    TFSagresUnidade tela;
    tela.show();
    EXPECT_EQ(interacao.lastText(), nenhuma);
    EXPECT_FALSE(tela.dados().cdsUnidade.isActive());
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
    // With no rows, Editar leaves OK disabled.
    tela.Editar();
    EXPECT_FALSE(tela.BitOk->isEnabled()) << "nothing to edit";
    tela.reject();
}

TEST_F(SagresUnidadeTest, withoutAnExerciseYearTheRegisterSaysSoInsteadOfGuessing)
{
    // With MEXER set to NULL, _Show returns false and reports the missing exercise year.
    executa(u"UPDATE CADCLI SET MEXER = NULL"_qs);
    TDM_SagresUnidade dados;
    EXPECT_FALSE(dados._Show());
    EXPECT_EQ(interacao.lastText(), u"O Exercício não está Informado na Configuração da Entidade!"_qs);
}

TEST_F(SagresUnidadeTest, editingTwoUnitsSavesBothInOneTransactionWithoutAWord)
{
    TFSagresUnidade tela;
    tela.show();
    EXPECT_FALSE(tela.BitOk->isEnabled()) << "browse mode";
    EXPECT_EQ(tela.cbTipo->count(), 0);
    tela.Editar();
    EXPECT_TRUE(tela.BitOk->isEnabled());
    // The types are loaded only in edit mode; before Editar the list is empty.
    ASSERT_EQ(tela.cbTipo->count(), 9);
    EXPECT_EQ(tela.cbTipo->itemText(8), u"9 Fundo Previdenciário"_qs);
    // CODTCE holds the first 20 characters of the item's text, and the matching item is shown.
    EXPECT_EQ(tela.cbTipo->currentText(), u"2 Prefeitura Municipal/Secretarias"_qs) << "the stored 20 characters";
    EXPECT_EQ(tela.lblCodlo->text(), u"0201001"_qs);
    digita(tela.edCodaudesp, u"101"_qs);
    tela.cbTipo->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // test emits it to make the screen take the choice.
    emit tela.cbTipo->activated(3);
    // Moving to row 1 keeps row 0's edits pending, so both rows are saved together. Index 3
    // becomes "4 Fundação" and cbAto index 2 becomes "3 Portaria".
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    EXPECT_EQ(tela.lblNome->text(), u"SECRETARIA DE ADMINISTRAÇÃO E FINANÇAS"_qs);
    digita(tela.edSecretario, u"MARIA DO SOCORRO"_qs);
    tela.cbAto->setCurrentIndex(2);
    emit tela.cbAto->activated(2);
    EXPECT_EQ(leUnidade(u"0201001"_qs, u"CODAUDESP"_qs), u"1"_qs) << "nothing written before the save";
    tela.BitOk->click();
    EXPECT_EQ(leUnidade(u"0201001"_qs, u"CODAUDESP"_qs), u"101"_qs);
    EXPECT_EQ(leUnidade(u"0201001"_qs, u"CODTCE"_qs), u"4 Fundação"_qs);
    EXPECT_EQ(leUnidade(u"0202001"_qs, u"SAGRES_NOME"_qs), u"MARIA DO SOCORRO"_qs);
    EXPECT_EQ(leUnidade(u"0202001"_qs, u"SAGRES_ATO"_qs), u"3 Portaria"_qs);
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
    EXPECT_FALSE(tela.BitOk->isEnabled()) << "back to browse mode";
    EXPECT_EQ(tela.cbTipo->count(), 0);
    // The save's transaction is closed once it ends.
    EXPECT_FALSE(modulo.Conexao.InTransaction());
    tela.reject();
}

TEST_F(SagresUnidadeTest, aRefusedSaveIsReportedRollsBackAndKeepsWhatWasTyped)
{
    // The constraint refuses only the CPF of all zeros.
    executa(u"ALTER TABLE TABUNIDADE ADD CONSTRAINT CK_CPF_TESTE CHECK (SAGRES_CPF <> '00000000000')"_qs);
    TFSagresUnidade tela;
    tela.show();
    tela.Editar();
    digita(tela.edCodaudesp, u"77"_qs);
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    digita(tela.edCpf, u"00000000000"_qs);
    tela.BitOk->click();
    EXPECT_FALSE(interacao.messages.empty()) << "the refusal is reported";
    // The first unit's CODAUDESP change is rolled back with the refused row.
    EXPECT_EQ(leUnidade(u"0201001"_qs, u"CODAUDESP"_qs), u"1"_qs) << "the other unit is not committed alone";
    EXPECT_EQ(leUnidade(u"0202001"_qs, u"SAGRES_CPF"_qs), u"32165498791"_qs);
    EXPECT_TRUE(tela.BitOk->isEnabled()) << "still editing";
    // Both rows' edits stay pending, so correcting the CPF alone is enough for the next save.
    EXPECT_EQ(tela.dados().cdsUnidade.changeCount(), 2);
    EXPECT_EQ(tela.edCpf->text(), u"00000000000"_qs);
    EXPECT_FALSE(modulo.Conexao.InTransaction());

    digita(tela.edCpf, u"11144477735"_qs);
    tela.BitOk->click();
    EXPECT_EQ(leUnidade(u"0202001"_qs, u"SAGRES_CPF"_qs), u"11144477735"_qs);
    EXPECT_EQ(leUnidade(u"0201001"_qs, u"CODAUDESP"_qs), u"77"_qs);
    tela.reject();
}

TEST_F(SagresUnidadeTest, aCourtCodeOutOfRangeIsRefusedAsItIsEntered)
{
    TDM_SagresUnidade dados;
    ASSERT_TRUE(dados._Show());
    dados.cdsUnidade.edit();
    // Values above 99999 and negative ones throw as soon as they are set; 99999 is accepted.
    EXPECT_ANY_THROW(dados.cdsUnidade.fieldByName(u"CODAUDESP"_qs).setAsInteger(100000));
    EXPECT_ANY_THROW(dados.cdsUnidade.fieldByName(u"CODAUDESP"_qs).setAsInteger(-1));
    dados.cdsUnidade.fieldByName(u"CODAUDESP"_qs).setAsInteger(99999);
    TFSagresUnidade tela;
    tela.show();
    tela.Editar();
    digita(tela.edCodaudesp, u"12a-"_qs);
    // "12a-" keeps only its digits.
    EXPECT_EQ(tela.edCodaudesp->text(), u"12"_qs) << "the panel takes digits only";
    tela.BitCancelar->click();
    // The module on its own still holds its pending 99999, separate from the screen's module, and
    // posts it here.
    dados.cdsUnidade.post();
    EXPECT_EQ(dados.cdsUnidade.fieldByName(u"CODAUDESP"_qs).asInteger(), 99999);
}

TEST_F(SagresUnidadeTest, cancelDiscardsTheEditsAndReturnsToBrowseMode)
{
    TFSagresUnidade tela;
    tela.show();
    tela.Editar();
    digita(tela.edSecretario, u"NINGUÉM"_qs);
    tela.BitCancelar->click();
    // Cancelar drops the pending change and reloads the stored secretary into the panel.
    EXPECT_EQ(tela.dados().cdsUnidade.changeCount(), 0);
    EXPECT_EQ(tela.edSecretario->text(), u"JOSÉ CÍCERO DE ARAÚJO"_qs);
    EXPECT_FALSE(tela.BitOk->isEnabled());
    EXPECT_EQ(leUnidade(u"0201001"_qs, u"SAGRES_NOME"_qs), u"JOSÉ CÍCERO DE ARAÚJO"_qs);
    tela.reject();
}

TEST_F(SagresUnidadeTest, theDropDownsChooseWithTheArrowsAndEnterMovesOn)
{
    TFSagresUnidade tela;
    tela.show();
    tela.Editar();
    const data::DataSet &dados = tela.dados().cdsUnidade;
    const auto focoEm = [&tela](ComboDados *lista) {
        // An editable combo passes focus to its line edit, so either widget counts as focus in the
        // list.
        return tela.focusWidget() == lista || tela.focusWidget() == lista->lineEdit();
    };
    // The keys go where the user's keys go: to the widget with the focus.
    const auto tecla = [&tela](Qt::Key qual) { QTest::keyClick(tela.focusWidget(), qual); };
    for (ComboDados *lista : {tela.cbTipo, tela.cbAto}) {
        lista->setFocus();
        const int antes = lista->currentIndex();
        tecla(Qt::Key_Down);
        // Down moves one item. Up then Down comes back to the same item, and the focus stays in
        // the list.
        ASSERT_EQ(lista->currentIndex(), antes + 1) << lista->currentText().toStdString();
        tecla(Qt::Key_Up);
        tecla(Qt::Key_Down);
        EXPECT_EQ(lista->currentIndex(), antes + 1);
        EXPECT_TRUE(focoEm(lista)) << "the arrows stay in the list";
        tecla(Qt::Key_Return);
        EXPECT_FALSE(focoEm(lista)) << "Enter moves to the next input";
    }
    const QString codlo = dados.fieldByName(u"CODLO"_qs).asString();
    const QString tipo = tela.cbTipo->currentText();
    const QString ato = tela.cbAto->currentText();
    tela.BitOk->click();
    // CODTCE keeps the first 20 characters of the chosen item's text.
    EXPECT_EQ(leUnidade(codlo, u"CODTCE"_qs), tipo.left(20)) << "the items chosen are the row's";
    EXPECT_EQ(leUnidade(codlo, u"SAGRES_ATO"_qs), ato);
    tela.reject();
}

TEST_F(SagresUnidadeTest, escWhileEditingAsksThenCancelsTheEditAsCancelarDoes)
{
    TFSagresUnidade tela;
    tela.show();
    tela.Editar();
    digita(tela.edSecretario, u"NINGUÉM"_qs);
    tela.cbAto->setFocus(); // the typed name is the row's now
    interacao.answers = {ui::Answer::No, ui::Answer::Yes};
    QTest::keyClick(tela.focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Confirmation);
    // No keeps edit mode and the typed name.
    EXPECT_TRUE(tela.BitOk->isEnabled()) << "No keeps the edit";
    EXPECT_EQ(tela.edSecretario->text(), u"NINGUÉM"_qs);
    QTest::keyClick(tela.focusWidget(), Qt::Key_Escape);
    // Yes only ends editing; the screen stays open.
    EXPECT_TRUE(tela.isVisible()) << "Yes does what Cancelar does: back to browsing";
    EXPECT_FALSE(tela.BitOk->isEnabled());
    EXPECT_EQ(tela.dados().cdsUnidade.changeCount(), 0);
    EXPECT_EQ(tela.edSecretario->text(), u"JOSÉ CÍCERO DE ARAÚJO"_qs);
    tela.reject();
}

TEST_F(SagresUnidadeTest, emptySecretaryCellsArePaintedLightRedUnlessSelected)
{
    // A NULL name and an empty act both count as missing.
    executa(u"UPDATE TABUNIDADE SET SAGRES_NOME = NULL, SAGRES_ATO = '' WHERE CODLO = '0203001'"_qs);
    TFSagresUnidade tela;
    tela.show();
    QStringList ausentes;
    const QStringList campos = {u"CODAUDESP"_qs, u"SAGRES_NOME"_qs, u"SAGRES_CPF"_qs, u"SAGRES_ATO"_qs, u"CODTCE"_qs};
    for (int row = 0; row < tela.dados().cdsUnidade.recordCount(); ++row)
        for (const QString &campo : campos)
            if (tela.celulaAusente(row, campo))
                ausentes << QString::number(row) + u":"_qs + campo;
    EXPECT_EQ(ausentes, (QStringList{u"2:SAGRES_NOME"_qs, u"2:SAGRES_ATO"_qs}));
    auto *delegado = dynamic_cast<DelegadoGradeCadastro *>(tela.DBGrid1->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    // An unselected missing cell is red, a selected one takes the selection colour, and a filled
    // cell keeps the palette's impar colour.
    EXPECT_EQ(delegado->pinturaDaCelula(2, 3, false).fundo, CorCodigoAusente);
    EXPECT_EQ(delegado->pinturaDaCelula(2, 3, true).fundo, PaletaCadastro::Padrao().selecionada);
    EXPECT_EQ(delegado->pinturaDaCelula(2, 4, false).fundo, PaletaCadastro::Padrao().impar);
    tela.reject();
}

TEST_F(SagresUnidadeTest, theScreenShowsTheDemoUnits)
{
    TFSagresUnidade tela;
    // A fixed size gives the same screenshot on every run.
    tela.resize(1280, 720);
    tela.show();
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 1));
    testsupport::fotografaTela(tela, u"TFSagresUnidade"_qs);
    tela.Editar();
    testsupport::fotografaTela(tela, u"TFSagresUnidade_edicao"_qs);
    tela.BitCancelar->click();
    // Sair hides the screen.
    tela.BitSair->click();
    EXPECT_FALSE(tela.isVisible());
}

TEST(TelasRegistradas, theMainWindowCommandsFindTheirScreens)
{
    // Each screen named here must be registered in the factory, so the main window can open it by
    // name.
    for (const QString &tela : {u"TFSagresUnidade"_qs})
        EXPECT_TRUE(FabricaTelas::Programa().Registrada(tela)) << tela.toStdString();
}

} // namespace
