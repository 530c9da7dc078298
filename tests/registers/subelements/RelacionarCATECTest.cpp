/*
 * Exercises the screen that relates each expense category used by commitments to a sub-element
 * code of the court's table, on the demo installation with the court's XML file copied into its
 * TABDEF folder. Members are built in declaration order, so the interaction, installation and
 * module exist before the screen. SetUp copies the file only after that, and each test calls
 * tela.show() itself, so a test can remove or rewrite the file first. Helpers move the dataset to
 * a category, type into the code column, script the sub-element list dialog, and read what another
 * connection has committed. The tests cover the listing and its colours, court look-ups, saving
 * with rollback, clearing, automatic classification and Esc.
 */
#include "registers/subelements/TFrmRelacionarCATEC.h"

#include "core/app/FabricaTelas.h"
#include "core/app/TFrmPrincipalPB2019.h"
#include "core/db/Tdm.h"
#include "core/forms/TFrmFundo.h"
#include "core/errors/Aplicacao.h"
#include "platform/fb/Statement.h"
#include "registers/frame/DelegadoGradeCadastro.h"
#include "registers/picklists/TFListaCATEC.h"
#include "tests/registers/ComoOutroUsuario.h"
#include "tests/registers/FotografaTela.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/registers/ValoresColuna.h"
#include "tests/support/ScriptedInteraction.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;
using testsupport::valoresColuna;

namespace {

// Text of the message shown after a save succeeds; tests compare the last message with it, or
// check that no message equals it.
const QString sucesso = u"Arquivos alterados com sucesso!"_qs;
// Text of the message shown when a typed code is not in the court's table.
const QString naoEncontrada = u"Categorias Econômicas não encontrada na tabela do TCE-PR!"_qs;
// The court's sub-element table, copied from the fixtures in SetUp; some tests delete or rewrite
// it before showing the screen.
const QString subElementos = u"TCEPB_SUBELEMDESP_2013.XML"_qs;

/// The demo installation with the court's sub-element table, the database
/// module and the register's screen.
class RelacionarCATECTest : public testing::Test {
protected:
    // EsqueceTerminoPedido runs both before and after every test, so whatever it clears is reset
    // around each one.
    void SetUp() override
    {
        EsqueceTerminoPedido();
        // QFile::copy does not overwrite an existing file, so a copy already present at the
        // destination fails the test here.
        ASSERT_TRUE(QFile::copy(testsupport::fixturePath(u"court/"_qs + subElementos), tabdef(subElementos)));
    }
    void TearDown() override { EsqueceTerminoPedido(); }

    QString codigoNaBase(const QString &catec)
    {
        fb::Connection outra = instalacao.conecta();
        const std::optional<fb::Value> codigo = fb::Statement::queryScalar(
            outra, nullptr, u"SELECT COD_TCE FROM TABCATEC WHERE CATEC = ?"_qs, {fb::Value(catec)});
        return codigo ? codigo->toString() : u"<none>"_qs;
    }
    // Full path of a file inside the installation's KOVA_8/TABDEF folder.
    QString tabdef(const QString &nome) const { return instalacao.pasta(u"KOVA_8/TABDEF/"_qs) + nome; }
    // Runs SQL as another user, to shape the demo data before the screen loads it.
    void executa(const QString &sql) { testsupport::executaComoOutro(instalacao, sql); }
    TDM_RelacionarCATEC &dados() { return tela.dados(); }
    // Moves the dataset cursor to the category; on failure the message names the category that was
    // not found.
    void vaiPara(const QString &catec)
    {
        ASSERT_TRUE(dados().cdsCATEC.locate(u"CATEC"_qs, fb::Value(catec))) << catec.toStdString();
    }
    void digita(const QString &catec, const QString &codigo)
    {
        vaiPara(catec);
        // recNo() is 1-based while model rows are 0-based, so the fourth category (recNo 4) is row
        // 3. Column 4 holds COD_TCE, and setData goes through the model so the screen's check
        // against the court table runs as it does for typed input.
        const QModelIndex celula = tela.DBGrid1->model()->index(dados().cdsCATEC.recNo() - 1, 4);
        ASSERT_TRUE(tela.DBGrid1->model()->setData(celula, codigo));
    }
    /// Answers the sub-element list with `sub`, or Voltar.
    void escolheNaLista(const QString &sub, int resultado = 1)
    {
        // resultado is the dialog's result: the default 1 takes the located row, and the tests
        // pass 2 for Voltar, which leaves the category unchanged.
        interacao.onDialog = [this, sub, resultado](QDialog &dialogo) {
            auto &lista = dynamic_cast<TFListaCATEC &>(dialogo);
            lista.show();
            // The element filter and the status text are copied while the dialog is still alive,
            // for the test to check after _Abrir_Pesqusia returns.
            listaElemento = lista.ELEMENTO;
            listaStatus = lista.lblStatus->text();
            EXPECT_TRUE(lista.dados().locate(u"SUB"_qs, fb::Value(sub))) << sub.toStdString();
            return resultado;
        };
    }

    // Declaration order is construction order: the screen is built last and destroyed first.
    ScriptedInteraction interacao;
    testsupport::InstalacaoComBancos instalacao;
    Tdm modulo;
    TFrmRelacionarCATEC tela;
    // Filled by the handler that escolheNaLista installs.
    QString listaElemento;
    QString listaStatus;
};

TEST_F(RelacionarCATECTest, listsTheCategoriesOfTheCommitmentsWithCourtDescriptionsAndColoursMissingCodes)
{
    // The streamed text is printed only if the assertion fails.
    ASSERT_TRUE(FabricaTelas::Programa().Registrada(u"TFrmRelacionarCATEC"_qs)) << "the main window's item 4 opens it";
    tela.show();
    TDM_RelacionarCATEC &d = dados();
    // Eight categories in code order, each listed once even when several commitments use it.
    EXPECT_EQ(valoresColuna(d.cdsCATEC, u"CATEC"_qs),
              (QStringList{u"3.1.90.11.01"_qs, u"3.3.90.30.01"_qs, u"3.3.90.30.07"_qs, u"3.3.90.30.16"_qs,
                           u"3.3.90.36.06"_qs, u"3.3.90.36.15"_qs, u"3.3.90.39.05"_qs, u"4.4.90.51.01"_qs}))
        << "the categories of commitments, current or previous, once each";
    // Row 3 has no code, and row 5 holds 3.3.90.36.51, a code the court's table does not list.
    EXPECT_EQ(valoresColuna(d.cdsCATEC, u"COD_TCE"_qs),
              (QStringList{u"3.1.90.11.01"_qs, u"3.3.90.30.01"_qs, u"3.3.90.30.07"_qs, u""_qs, u"3.3.90.36.06"_qs,
                           u"3.3.90.36.51"_qs, u"3.3.90.39.78"_qs, u"4.4.90.51.01"_qs}));
    EXPECT_EQ(valoresColuna(d.cdsCATEC, u"NDESDO_TCE"_qs),
              (QStringList{u"VENCIMENTOS E SALÁRIOS"_qs, u"COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"_qs,
                           u"GÊNEROS DE ALIMENTAÇÃO"_qs, u""_qs,
                           u"SERVIÇOS TÉCNICOS PROFISSIONAIS"_qs, u""_qs, u"LIMPEZA E CONSERVAÇÃO"_qs,
                           u"OBRAS DE EDIFICAÇÕES"_qs}));
    // Each category the demo relates names the court's sub-element of its own
    // meaning: the court's description is part of the category's name.
    const QStringList nomes = valoresColuna(d.cdsCATEC, u"NOME"_qs);
    // value(i) gives an empty string past the end, and every string contains the empty string, so
    // a row with no description always passes.
    const QStringList descricoes = valoresColuna(d.cdsCATEC, u"NDESDO_TCE"_qs);
    for (qsizetype i = 0; i < nomes.size(); ++i)
        EXPECT_TRUE(nomes[i].contains(descricoes.value(i))) << nomes[i].toStdString() << " shows the court's "
                                                             << descricoes.value(i).toStdString();
    auto *delegado = dynamic_cast<DelegadoGradeCadastro *>(tela.DBGrid1->itemDelegate());
    ASSERT_NE(delegado, nullptr);
    QStringList vermelhas;
    for (int row = 0; row < d.cdsCATEC.recordCount(); ++row) {
        // Column 4 turns red for the blank code (row 3) and for the code unknown to the court (row
        // 5).
        if (delegado->pinturaDaCelula(row, 4, false).fundo == CorCodigoAusente)
            vermelhas << d.cdsCATEC.rowValue(row, 0).toString();
        // Column 0 keeps a fixed background, and column 5 is never painted red, even on those two
        // rows.
        EXPECT_EQ(delegado->pinturaDaCelula(row, 0, false).fundo, QColor(0xC0, 0xDC, 0xC0)) << "own columns";
        EXPECT_NE(delegado->pinturaDaCelula(row, 5, false).fundo, CorCodigoAusente);
    }
    EXPECT_EQ(vermelhas, (QStringList{u"3.3.90.30.16"_qs, u"3.3.90.36.15"_qs})) << "blank, and unknown to the court";
    const QColor selecionada(0xFF, 0xB6, 0x6C);
    struct Caso {
        int row, column;
        QColor fundo;
    };
    // Only a blank code keeps its own colour when selected; an unknown code takes the plain
    // selection colour.
    const Caso selecionadas[] = {
        {3, 4, CorSelecionadaCodigoAusente}, // blank code: red
        {3, 0, selecionada},                 // the other cells of that row stay the selection colour
        {3, 5, selecionada},
        {5, 4, selecionada},                 // a code unknown to the court is not red when selected
        {0, 4, selecionada},
    };
    for (const Caso &caso : selecionadas) {
        const DelegadoGradeCadastro::Pintura pintura = delegado->pinturaDaCelula(caso.row, caso.column, true);
        EXPECT_EQ(pintura.fundo, caso.fundo) << caso.row << "," << caso.column;
        EXPECT_TRUE(pintura.negrito) << "a selected cell is bold";
    }
    // Bold is used only for selected cells.
    EXPECT_FALSE(delegado->pinturaDaCelula(0, 4, false).negrito);
    testsupport::fotografaTela(tela, u"TFrmRelacionarCATEC"_qs);
    // reject closes the screen without saving.
    tela.reject();
}

TEST_F(RelacionarCATECTest, theMainWindowsItemOpensTheRegisterOnItsRows)
{
    // Both hooks are replaced by lambdas that do nothing.
    DependenciasPrincipal dependencias;
    dependencias.aoDestruir = [] {};
    dependencias.criaModulos = [] {};
    TFrmPrincipalPB2019 janela(std::move(dependencias));
    int registros = -1;
    // The background form is run as usual. The register is shown, its rows are counted and it is
    // closed, and the handler returns 2 as its result.
    interacao.onDialog = [&registros](QDialog &dialogo) {
        if (qobject_cast<TFrmFundo *>(&dialogo))
            return dialogo.exec();
        auto &registro = dynamic_cast<TFrmRelacionarCATEC &>(dialogo);
        registro.show();
        registros = registro.dados().cdsCATEC.recordCount();
        registro.reject();
        return 2;
    };
    // Opens the register by the menu item's name, the way a user would choose it.
    janela.Executa(u"mnRelacionamento4"_qs);
    // The same eight categories as the listing test.
    EXPECT_EQ(registros, 8);
}

TEST_F(RelacionarCATECTest, withoutTheCourtFileOnlyBlankCodesAreRedAndNothingIsDescribed)
{
    // With the court file gone, 3.3.90.36.51 can no longer be judged unknown, so only the blank
    // code of 3.3.90.30.16 counts as missing.
    QFile::remove(tabdef(subElementos));
    tela.show();
    QStringList ausentes;
    for (int row = 0; row < dados().cdsCATEC.recordCount(); ++row)
        if (dados().CodigoAusente(row))
            ausentes << dados().cdsCATEC.rowValue(row, 0).toString();
    EXPECT_EQ(ausentes, QStringList{u"3.3.90.30.16"_qs});
    // Joining every description gives an empty string only if all of them are empty.
    EXPECT_EQ(valoresColuna(dados().cdsCATEC, u"NDESDO_TCE"_qs).join(QString()), QString());
    digita(u"3.3.90.36.15"_qs, u"3.3.90.36.77"_qs);
    EXPECT_TRUE(interacao.messages.empty()) << "no table, no look-up";
    tela.reject();
}

TEST_F(RelacionarCATECTest, theChosenSubElementIsWrittenOnlyBySaveWithItsMessage)
{
    tela.show();
    vaiPara(u"3.3.90.30.16"_qs);
    escolheNaLista(u"16"_qs, 2);
    // The first call answers Voltar, and COD_TCE stays empty.
    dados()._Abrir_Pesqusia(&tela);
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"COD_TCE"_qs).asString(), QString()) << "Voltar leaves the row";
    escolheNaLista(u"16"_qs);
    dados()._Abrir_Pesqusia(&tela);
    // The list shows only element 30, taken from 3.3.90.30.16, and its status line gives the full
    // code, the element and the court's description.
    EXPECT_EQ(listaElemento, u"30"_qs);
    EXPECT_EQ(listaStatus, u"3.3.90.30.16 - ELEMENTO (30)  MATERIAL DE EXPEDIENTE"_qs);
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"COD_TCE"_qs).asString(), u"3.3.90.30.16"_qs);
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"NDESDO_TCE"_qs).asString(), u"MATERIAL DE EXPEDIENTE"_qs);
    // Choosing from the list changes only the dataset; the database still holds the old value.
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.16"_qs), QString()) << "nothing before the save";
    tela.btnSalvar->click();
    EXPECT_EQ(interacao.lastText(), sucesso);
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.16"_qs), u"3.3.90.30.16"_qs);
    // Rows the user did not touch are written as well, with their current values.
    EXPECT_EQ(codigoNaBase(u"3.3.90.36.15"_qs), u"3.3.90.36.51"_qs) << "every row is written as it stands";
    // The save's transaction is closed once it ends.
    EXPECT_FALSE(modulo.Conexao.InTransaction());
    // Row 2 is 3.3.90.30.07, which is still found after the data is reloaded following the save.
    EXPECT_FALSE(dados().CodigoAusente(2)) << "reopened with the table";
    tela.reject();
}

TEST_F(RelacionarCATECTest, aTypedCodeIsCheckedAgainstTheCourtTableAndStays)
{
    tela.show();
    // 3.3.90.36.77 is not in the court's table: one warning is shown, and the typed code stays in
    // the row.
    digita(u"3.3.90.36.15"_qs, u"3.3.90.36.77"_qs);
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.lastText(), naoEncontrada);
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"COD_TCE"_qs).asString(), u"3.3.90.36.77"_qs);
    interacao.messages.clear();
    // A code the table knows brings in its description and raises no message.
    digita(u"3.3.90.36.15"_qs, u"3.3.90.36.15"_qs);
    EXPECT_TRUE(interacao.messages.empty());
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"NDESDO_TCE"_qs).asString(), u"LOCAÇÃO DE IMÓVEIS"_qs);
    tela.reject();
    // The database still holds 3.3.90.36.51, because nothing was saved before reject.
    EXPECT_EQ(codigoNaBase(u"3.3.90.36.15"_qs), u"3.3.90.36.51"_qs) << "Cancelar writes nothing";
}

TEST_F(RelacionarCATECTest, clearingThroughTheMenuWritesNull)
{
    tela.show();
    vaiPara(u"3.3.90.30.01"_qs);
    // The menu action clears the code and its description on the current row.
    tela.LimparCategoria->trigger();
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"NDESDO_TCE"_qs).asString(), QString());
    tela.btnSalvar->click();
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.01"_qs), u""_qs);
    fb::Connection outra = instalacao.conecta();
    // codigoNaBase cannot tell NULL from an empty string, so this count confirms the column was
    // written as NULL.
    EXPECT_TRUE(fb::Statement::queryScalar(outra, nullptr,
                                           u"SELECT COUNT(*) FROM TABCATEC WHERE CATEC = '3.3.90.30.01' AND COD_TCE IS NULL"_qs)
                    ->toString()
                == u"1"_qs);
    tela.reject();
}

TEST_F(RelacionarCATECTest, categoriesSharingElementAndUnfoldingTakeTheCodeListedLast)
{
    // A second category with element 30 and unfolding 16. The commitment inserted next makes it
    // appear in the list.
    executa(u"INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME) VALUES ('3.1.90.30.16', '30', '16', 'OUTRA')"_qs);
    executa(u"INSERT INTO DESPES (PKEMP, FICHA, CATEC) VALUES (21990, 1, '3.1.90.30.16')"_qs);
    tela.show();
    digita(u"3.1.90.30.16"_qs, u"3.1.90.30.99"_qs);
    digita(u"3.3.90.30.16"_qs, u"3.3.90.30.16"_qs);
    tela.btnSalvar->click();
    // Both categories end with 3.3.90.30.16, the code typed on the row listed later (3.3.90.30.16
    // sorts after 3.1.90.30.16), not 3.1.90.30.99.
    EXPECT_EQ(codigoNaBase(u"3.1.90.30.16"_qs), u"3.3.90.30.16"_qs);
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.16"_qs), u"3.3.90.30.16"_qs);
    tela.reject();
}

TEST_F(RelacionarCATECTest, aRefusedRowRollsBackTheWholeSaveWithoutTheSuccessMessageAndKeepsTheEdits)
{
    // The constraint refuses only 4.4.90.51.99, so the save fails at 4.4.90.51.01, the last row,
    // after 3.3.90.30.16 has already been sent.
    executa(u"ALTER TABLE TABCATEC ADD CONSTRAINT CK_TESTE_SUB CHECK (COD_TCE IS NULL OR COD_TCE <> '4.4.90.51.99')"_qs);
    tela.show();
    digita(u"3.3.90.30.16"_qs, u"3.3.90.30.16"_qs);
    digita(u"4.4.90.51.01"_qs, u"4.4.90.51.99"_qs);
    interacao.messages.clear();
    tela.btnSalvar->click();
    ASSERT_FALSE(interacao.messages.empty());
    for (const auto &mensagem : interacao.messages)
        EXPECT_NE(mensagem.text, sucesso);
    // The error shown names the constraint that refused the row.
    EXPECT_TRUE(interacao.lastText().contains(u"CK_TESTE_SUB"_qs)) << interacao.lastText().toStdString();
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.16"_qs), QString()) << "the rows before the refused one are rolled back";
    EXPECT_FALSE(modulo.Conexao.InTransaction());
    vaiPara(u"3.3.90.30.16"_qs);
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"COD_TCE"_qs).asString(), u"3.3.90.30.16"_qs) << "the edits stay";
    // Once the refused value is replaced, the same pending edits save and the success message
    // appears.
    digita(u"4.4.90.51.01"_qs, u"4.4.90.51.01"_qs);
    tela.btnSalvar->click();
    EXPECT_EQ(interacao.lastText(), sucesso);
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.16"_qs), u"3.3.90.30.16"_qs);
    tela.reject();
}

TEST_F(RelacionarCATECTest, automaticClassificationTakesTheOnlyMatchOfTheUnfoldingElseOfTheElement)
{
    // Element 52 has one court row; "16" matches two once a "161" is listed.
    QFile origem(testsupport::fixturePath(u"court/"_qs + subElementos));
    ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
    QByteArray bytes = origem.readAll();
    // QByteArray::replace changes the array in place and returns it, so the calls chain. Element
    // 52 gets a single court row (sub 91), and a sub 161 joins the existing 16.
    bytes.replace("ELEMENTO=\"51\" SUB=\"91\"", "ELEMENTO=\"52\" SUB=\"91\"").replace("SUB=\"17\"", "SUB=\"161\"");
    QFile destino(tabdef(subElementos));
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
    destino.write(bytes);
    destino.close();
    executa(u"INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME) VALUES ('4.4.90.52.00', '52', '00', 'EQUIPAMENTOS')"_qs);
    executa(u"INSERT INTO DESPES (PKEMP, FICHA, CATEC) VALUES (21990, 6, '4.4.90.52.00')"_qs);
    // Every category starts without a code, so each one is classified from scratch.
    executa(u"UPDATE TABCATEC SET COD_TCE = NULL"_qs);
    tela.show();
    tela.btnClassificar->click();
    EXPECT_EQ(interacao.lastText(), u"Relacionamento Automático Concluído com Sucesso!"_qs);
    EXPECT_EQ(dados().cdsCATEC.recNo(), 1);
    // 3.3.90.30.16 stays blank because unfolding 16 matches two rows. 4.4.90.52.00 matches no
    // unfolding, so element 52's only row gives 4.4.90.52.91. 3.3.90.36.15 and 3.3.90.39.05 each
    // match their own unfolding.
    EXPECT_EQ(valoresColuna(dados().cdsCATEC, u"COD_TCE"_qs),
              (QStringList{u"3.1.90.11.01"_qs, u"3.3.90.30.01"_qs, u"3.3.90.30.07"_qs, u""_qs, u"3.3.90.36.06"_qs,
                           u"3.3.90.36.15"_qs, u"3.3.90.39.05"_qs, u"4.4.90.51.01"_qs, u"4.4.90.52.91"_qs}));
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.01"_qs), QString()) << "nothing is written before the save";
    tela.reject();
}

} // namespace

TEST_F(RelacionarCATECTest, theCourtCodeTakesItsMaskSoLettersNeverReachTheDatabase)
{
    tela.show();
    vaiPara(u"3.3.90.30.16"_qs);
    const QModelIndex celula = tela.DBGrid1->model()->index(dados().cdsCATEC.recNo() - 1, 4);
    tela.DBGrid1->setCurrentIndex(celula);
    tela.DBGrid1->edit(celula);
    auto *editor = tela.DBGrid1->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // In a Qt input mask, 0 takes a digit and ;_ shows unfilled places as underscores.
    EXPECT_EQ(editor->inputMask(), u"0.0.00.00.00;_"_qs);
    // The mask drops the letters, and the digits fill the places in order: 3, 3, 90, 30, 16.
    QTest::keyClicks(editor, u"x3y3z90e30a16"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid commits the edit after the key
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"COD_TCE"_qs).asString(), u"3.3.90.30.16"_qs);
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
    tela.btnSalvar->click();
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.16"_qs), u"3.3.90.30.16"_qs);
    tela.reject();
}

TEST_F(RelacionarCATECTest, escWithATypedCodeAsksAndNoKeepsIt)
{
    tela.show();
    digita(u"3.3.90.30.16"_qs, u"3.3.90.30.16"_qs);
    interacao.messages.clear();
    // The answers are used in order: No for the first question, Yes for the second.
    interacao.answers = {ui::Answer::No, ui::Answer::Yes};
    QTest::keyClick(tela.DBGrid1, Qt::Key_Escape);
    // The first Esc asks once, and No keeps the screen open with the typed code.
    EXPECT_EQ(interacao.messages.size(), 1u);
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(dados().cdsCATEC.fieldByName(u"COD_TCE"_qs).asString(), u"3.3.90.30.16"_qs);
    QTest::keyClick(tela.DBGrid1, Qt::Key_Escape);
    // Yes closes the screen as Cancelar does, without saving.
    EXPECT_FALSE(tela.isVisible()) << "Yes does what Cancelar does";
    EXPECT_EQ(codigoNaBase(u"3.3.90.30.16"_qs), QString()) << "nothing written";
}
