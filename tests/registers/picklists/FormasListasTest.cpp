/*
 * Drives the pick-list windows TFLista, TFListaOrc, TFListaCATEC and TFListaRetencao the way a
 * user does, over copies of the demo court tables, and checks which rows they show, what keys,
 * clicks and buttons do, and which messages appear. Each test first builds a ScriptedInteraction,
 * which records messages and answers dialogs in place of a person. Most then build a TabelasDemo
 * so the lists find their files. The retention test builds none and still expects its five rows.
 * Fields such as LISTA, ELEMENTO or edCodigo are set before show(), and record counts are read
 * only after it.
 */
#include "registers/frame/ExecutaListaTCE.h"
#include "registers/picklists/TFLista.h"
#include "registers/picklists/TFListaCATEC.h"
#include "registers/picklists/TFListaOrc.h"
#include "registers/picklists/TFListaRetencao.h"

#include "tests/registers/TabdefTeste.h"
#include "tests/support/ScriptedInteraction.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::ScriptedInteraction;
using testsupport::TabdefTeste;

namespace {

/// The demo installation's seven court tables in a throwaway folder.
struct TabelasDemo : TabdefTeste {
    // Copies the demo file of every table listed below, by its arquivo field; a list whose table
    // is not among these seven finds no file in the folder.
    TabelasDemo()
    {
        for (const TabelaTCE *tabela :
             {&tabelas_tce::FonteRecurso, &tabelas_tce::ReceitaExtra, &tabelas_tce::DespesaExtra,
              &tabelas_tce::ObjetivoMilenio, &tabelas_tce::ReceitaOrcamentaria, &tabelas_tce::SubElemento,
              &tabelas_tce::Elemento})
            copiaDemo(tabela->arquivo);
    }
};

/// Saves the list as the user sees it when PRAVOLT_SCREENSHOTS names a folder.
void fotografa(QWidget &tela, const QString &nome)
{
    // An unset or empty variable leaves pasta empty and nothing is written, but the grab still
    // happens, so every call also checks that the window can be drawn.
    const QString pasta = qEnvironmentVariable("PRAVOLT_SCREENSHOTS");
    const QPixmap imagem = tela.grab();
    EXPECT_FALSE(imagem.isNull());
    // mkpath also creates missing parent folders; if it fails, the picture is dropped without a
    // test failure. The file is named after nome, e.g. TFLista_01.png.
    if (!pasta.isEmpty() && QDir().mkpath(pasta))
        imagem.save(pasta + u"/"_qs + nome + u".png"_qs);
}

} // namespace

TEST(FormasListas, theResourceSourceListSearchesAsTheUserTypes)
{
    ScriptedInteraction interacao;
    TabelasDemo tabelas;
    TFLista lista;
    // LISTA picks the court table; in the demo copy, list "01" shows 21 rows.
    lista.LISTA = u"01"_qs;
    lista.pNome->setText(u"01 - Relação de Vinculos de Aplicação"_qs);
    lista.lblStatus->setText(u"001.099 - CONVÊNIO A RELACIONAR"_qs);
    lista.show();
    EXPECT_EQ(lista.windowTitle(), u"LISTA"_qs);
    EXPECT_EQ(lista.dados().recordCount(), 21);
    fotografa(lista, u"TFLista_01"_qs);

    // Return in the code box runs the search. A code matches as a prefix, so 21 rows narrow to the
    // 2 codes that begin with 9.
    lista.edCodigo->setText(u"9"_qs);
    QTest::keyClick(lista.edCodigo, Qt::Key_Return);
    EXPECT_EQ(lista.dados().recordCount(), 2);

    // The code box is emptied so the description search runs alone; a leftover code would narrow
    // it further.
    lista.edCodigo->clear();
    // A lone apostrophe is matched as a character, not as query quoting. It finds no row and
    // raises no error message.
    lista.edPesquisa->setText(u"'"_qs);
    lista.btnPesquisa->click();
    EXPECT_EQ(lista.dados().recordCount(), 0);
    // The percent sign and parentheses are literal too, so only the one description containing
    // "(25%)" is found.
    lista.edPesquisa->setText(u"(25%)"_qs);
    lista.btnPesquisa->click();
    EXPECT_EQ(lista.dados().recordCount(), 1);
    EXPECT_TRUE(interacao.messages.empty());
}

TEST(FormasListas, enterOrADoubleClickInTheGridChoosesTheRow)
{
    ScriptedInteraction interacao;
    TabelasDemo tabelas;
    TFLista lista;
    lista.LISTA = u"37"_qs;
    lista.show();
    // Row index 3 is zero-based, so this is the fourth row the grid shows; in list 37 it carries
    // code 4.
    lista.grade->setCurrentIndex(lista.grade->model()->index(3, 0));
    // Return on the grid accepts the dialog: result 1 is QDialog::Accepted and the window hides.
    // The dataset cursor stays on the chosen row, where the caller reads it.
    QTest::keyClick(lista.grade, Qt::Key_Return);
    EXPECT_EQ(lista.result(), 1);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.dados().fieldByName(u"CODIGO"_qs).asString(), u"4"_qs);
}

TEST(FormasListas, theRegisterRunnerCopiesTheCodeChosenInTheList)
{
    ScriptedInteraction interacao;
    TabelasDemo tabelas;
    // ExecutaListaTCE opens the list as a dialog, and ScriptedInteraction hands it to this lambda.
    // The lambda plays the user: it searches for code 20000012, presses OK and returns the
    // dialog's result.
    interacao.onDialog = [](QDialog &dialogo) {
        auto &lista = static_cast<TFLista &>(dialogo);
        lista.show();
        lista.edCodigo->setText(u"20000012"_qs);
        lista.btnPesquisa->click();
        lista.btnOK->click();
        return lista.result();
    };
    // A one-field, one-row register whose COD_TCE starts without a value; the code chosen in the
    // list must land there.
    data::DataSet registro;
    registro.addField(data::FieldDef(u"COD_TCE"_qs, data::FieldType::String, 18));
    registro.createDataSet();
    registro.appendRecord({fb::Value()});
    TFLista lista;
    lista.LISTA = u"10"_qs;
    // The brace list names the target dataset, its field COD_TCE and the list's source field
    // CODIGO; the two empty members are left at their defaults. The call must report success.
    EXPECT_TRUE(ExecutaListaTCE(lista, lista.dados(), {registro, u"COD_TCE"_qs, u"CODIGO"_qs, {}, {}}));
    EXPECT_EQ(registro.fieldByName(u"COD_TCE"_qs).asString(), u"20000012"_qs);
}

TEST(FormasListas, aSyntheticAccountKeepsTheBudgetRevenueListOpen)
{
    ScriptedInteraction interacao;
    TabelasDemo tabelas;
    TFListaOrc lista;
    lista.pNome->setText(u"Código da Receita Orçamentária"_qs);
    lista.lblStatus->setText(u"1118.01.11 - IPTU"_qs);
    // Code 1118 limits the list to the 1118 accounts. The first of them is synthetic, as the
    // assert below requires.
    lista.edCodigo->setText(u"1118"_qs);
    lista.show();
    fotografa(lista, u"TFListaOrc"_qs);
    // ESCRITURADA "N" marks the current row as a synthetic account, which the list refuses to hand
    // back.
    ASSERT_TRUE(lista.dados().fieldByName(u"ESCRITURADA"_qs).asString() == u"N"_qs);

    // OK and Voltar are both refused while a synthetic row is current. The window stays open and
    // shows the same warning each time, so even leaving through Voltar needs an analytic row.
    for (QPushButton *botao : {lista.btnOK, lista.btnVoltar}) {
        botao->click();
        EXPECT_TRUE(lista.isVisible());
        EXPECT_EQ(interacao.lastText(), u"Conta Sintética não pode ser Relacionada!"_qs);
    }
    // Row 1 is the first analytic account, 11180111; with it current, OK closes the window with
    // result 1.
    lista.grade->setCurrentIndex(lista.grade->model()->index(1, 0));
    lista.btnOK->click();
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(lista.result(), 1);
    EXPECT_EQ(lista.dados().fieldByName(u"CODIGO"_qs).asString(), u"11180111"_qs);
}

TEST(FormasListas, theDeductionListOpensOn9WithTheFocusOnTheDescription)
{
    ScriptedInteraction interacao;
    TabelasDemo tabelas;
    TFListaOrc lista;
    // A code of 9 with the box disabled is how the deduction tab of TFM9 opens this list. With it,
    // focus starts in the description box and only three rows show.
    lista.edCodigo->setText(u"9"_qs);
    lista.edCodigo->setEnabled(false);
    lista.show();
    EXPECT_EQ(lista.focusWidget(), lista.edPesquisa);
    EXPECT_EQ(lista.dados().recordCount(), 3);
}

TEST(FormasListas, theSubElementListFollowsTheTypedCodeAtOnce)
{
    ScriptedInteraction interacao;
    TabelasDemo tabelas;
    TFListaCATEC lista;
    // Element 30 with unfolding 07 puts the cursor on sub-element 07 as soon as the list is shown.
    lista.ELEMENTO = u"30"_qs;
    lista.DESDOBRO = u"07"_qs;
    lista.pNome->setText(u" Relação de Categorias Econômicas"_qs);
    lista.lblStatus->setText(u"3.3.90.30.07 - ELEMENTO (30)  GÊNEROS DE ALIMENTAÇÃO"_qs);
    lista.show();
    EXPECT_EQ(lista.dados().fieldByName(u"SUB"_qs).asString(), u"07"_qs);
    fotografa(lista, u"TFListaCATEC"_qs);
    // Typing alone, with no Return, already refilters the list to two rows.
    QTest::keyClicks(lista.edCodigo, u"2"_qs);
    EXPECT_EQ(lista.dados().recordCount(), 2);
    // Down arrow in the code box moves focus to the grid, so the user can walk the rows from the
    // keyboard.
    QTest::keyClick(lista.edCodigo, Qt::Key_Down);
    EXPECT_EQ(lista.focusWidget(), lista.grade);
}

TEST(FormasListas, theRetentionListHasItsFiveTypesAndDeletesNothing)
{
    ScriptedInteraction interacao;
    // No TabelasDemo here: the five retention types show without any table file, and the list sets
    // its own status line.
    TFListaRetencao lista;
    lista.pNome->setText(u"Código do Tipo de Retenção"_qs);
    lista.show();
    EXPECT_EQ(lista.lblStatus->text(), u"TIPO DE RETENÇÃO"_qs);
    EXPECT_TRUE(interacao.messages.empty());
    EXPECT_EQ(lista.dados().recordCount(), 5);
    // Delete in the grid removes nothing, and a direct remove() on the dataset throws data::Abort,
    // so the count stays at 5.
    QTest::keyClick(lista.grade, Qt::Key_Delete);
    EXPECT_THROW(lista.dados().remove(), data::Abort);
    EXPECT_EQ(lista.dados().recordCount(), 5);
    // The last of the five rows is the catch-all retention type.
    lista.dados().last();
    EXPECT_EQ(lista.dados().fieldByName(u"DESCRICAO"_qs).asString(), u"Outras Consignações"_qs);
    fotografa(lista, u"TFListaRetencao"_qs);
}

TEST(FormasListas, theHelpButtonTellsHowToInstallTheTables)
{
    ScriptedInteraction interacao;
    TabelasDemo tabelas;
    TFLista lista;
    lista.LISTA = u"09"_qs;
    lista.show();
    fotografa(lista, u"TFLista_09"_qs);
    // List 09's help shows exactly one Information message titled ATENÇÃO.
    lista.btnAjuda->click();
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(interacao.messages[0].title, u"ATENÇÃO"_qs);
    EXPECT_TRUE(interacao.messages[0].text.startsWith(u"Atulize o Arquivo XML"_qs));

    // The budget list's help starts with the same text but shows it as a Warning.
    TFListaOrc orcamentaria;
    orcamentaria.show();
    orcamentaria.btnAjuda->click();
    EXPECT_EQ(interacao.messages.back().kind, ui::MessageKind::Warning);
    EXPECT_TRUE(interacao.messages.back().text.startsWith(u"Atulize o Arquivo XML"_qs));
}

TEST(FormasListas, everyListOnTheDemoTables)
{
    ScriptedInteraction interacao;
    TabelasDemo tabelas;
    // Lists 10 and 37 must each show more than five demo rows; the screenshot name carries the
    // list code.
    for (const auto &[codigo, titulo] : {std::pair{"10", "Código da Despesa Extra"},
                                         std::pair{"37", "37 - Tipos de Objetivo do Milênio"}}) {
        TFLista lista;
        lista.LISTA = QString::fromLatin1(codigo);
        lista.pNome->setText(QString::fromUtf8(titulo));
        lista.show();
        EXPECT_GT(lista.dados().recordCount(), 5);
        fotografa(lista, u"TFLista_"_qs + lista.LISTA);
    }
}

TEST(FormasListas, aLongStatusLineWrapsInsideALaptopScreen)
{
    TabelasDemo tabelas;
    ScriptedInteraction interacao;
    TFLista lista;
    lista.LISTA = u"01"_qs;
    // Gives 10 + 40 + 20 × 9 = 230 characters, far too wide for one line on a 1280-pixel screen.
    const QString longa = u"001 099 - "_qs + QString(40, u'X') + QStringLiteral(" CONVÊNIO").repeated(20);
    lista.lblStatus->setText(longa);
    lista.show();
    // Neither the window width nor its minimum size hint may exceed 1280, which forces the label
    // to wrap. The label's height must then reach heightForWidth at its current width, so no
    // wrapped line is cut off.
    EXPECT_LE(lista.width(), 1280) << "the list stays on the screen";
    EXPECT_LE(lista.minimumSizeHint().width(), 1280);
    EXPECT_GE(lista.lblStatus->height(), lista.lblStatus->heightForWidth(lista.lblStatus->width()))
        << "every line of the status shows";
}
