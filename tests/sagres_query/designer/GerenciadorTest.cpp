/*
 * Drives the layout manager screen TFRelatorio as a user would. Prompt answers are scripted in
 * interacao, a designer stub only counts its openings and retitles, and direct SQL on
 * RB_RELATORIOS stages rows or mimics outside changes. Each case starts with no stored layouts for
 * the form. Outcomes are read from the list's columns, the message log, the designer counter and
 * editado, which the tests read after a selection to see which layout the screen loaded. Most
 * cases include a row and select it before a change, delete, copy or export acts on it.
 */
#include "core/db/Tdm.h"
#include "core/forms/TFrmFundo.h"
#include "platform/report/DefinitionJson.h"
#include "sagres_query/designer/TFRelatorio.h"
#include "sagres_query/designer/TFrmDesigner.h"
#include "sagres_query/kinds/TipoListagem.h"
#include "sagres_query/layouts/ArquivoLayout.h"
#include "sagres_query/layouts/ErroLayout.h"
#include "sagres_query/report/RelatorioListagem.h"
#include "platform/report/Report.h"
#include "sagres_query/screens/GerenciadorLayouts.h"
#include "sagres_query/screens/TDM_SAGRES_Listagem.h"
#include "sagres_query/screens/TFrmSAGRES_Listagem.h"
#include "tests/sagres_query/support/ComBancoDemo.h"
#include "tests/support/ScriptedInteraction.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const TipoListagem &estornos()
{
    // Every case in this file works on the listing kind at index 7 of TiposListagem, reached only
    // through this function.
    return TiposListagem().at(7);
}

/// The manager over the listing of reversals, on the demo installation, with
/// its layouts emptied before each case and a designer that retitles.
class GerenciadorTest : public testsupport::ComBancoDemo {
protected:
    void SetUp() override
    {
        // Clears the stored layouts of this form so each case starts from an empty list, whatever
        // earlier cases stored.
        executa(u"DELETE FROM RB_RELATORIOS WHERE FORMULARIO = 'TFRMSAGRES_ESTORNOS'"_s);
        // The row dataset must exist before the preview callback below prepares a report over it.
        linhas.CDS.createDataSet();
        // The accepted field names are those the original layout uses plus every field of the
        // listing, upper-cased, so a layout using any listing field passes the field check.
        QSet<QString> campos = CamposDoLayout(original);
        for (const data::FieldDef &campo : estornos().campos)
            campos.insert(campo.name.toUpper());
        // The callback builds the preview page for a chosen definition over the test rows and the
        // client dataset of dm.
        tela = std::make_unique<TFRelatorio>(u"TFrmSAGRES_Estornos"_s, u"RELATORIO"_s, original, editado, campos,
                                             [this](const report::Definition &definicao) {
                                                 return RelatorioListagem::Prepara(definicao, estornos(), linhas.CDS,
                                                                                   dm->CdsCliente)
                                                     ->layout();
                                             });
        // A saved change shows up as the title RETITULADO, and an unsaved one leaves the original
        // title in place.
        tela->Designer = [this](QWidget *, report::Definition &definicao) {
            ++designerAberto;
            definicao.title = u"RETITULADO"_s;
            // Returning true reports the designer as confirmed; whether the change is stored then
            // depends on the Yes or No answer each case scripts.
            return true;
        };
        tela->show();
    }
    /// Selects a row afresh, so that its stored layout is loaded again.
    void seleciona(int linha)
    {
        // Clearing first makes picking the row that is already current a selection change again.
        tela->lvRelatorios->clearSelection();
        tela->lvRelatorios->setCurrentItem(tela->lvRelatorios->topLevelItem(linha));
    }
    QStringList lista() const
    {
        // Reads column 0, the layout names, in display order; other cases read column 2 for the
        // S/N default mark.
        QStringList nomes;
        for (int i = 0; i < tela->lvRelatorios->topLevelItemCount(); ++i)
            nomes << tela->lvRelatorios->topLevelItem(i)->text(0);
        return nomes;
    }
    void inclui(const QString &nome)
    {
        // The name is queued before the click because the include prompt takes its answer from
        // interacao.inputs.
        interacao.inputs.push_back(nome);
        tela->BtnNovoClick();
    }

    // original is declared before editado, so it is already built when editado is initialised as a
    // copy of it; member order decides initialisation order.
    const report::Definition original = RelatorioListagem::Definicao(estornos());
    report::Definition editado = original;
    TDM_SAGRES_Listagem linhas{estornos()};
    // Declared after linhas, so tela is destroyed first and its preview callback never outlives
    // the rows it reads.
    std::unique_ptr<TFRelatorio> tela;
    int designerAberto = 0;
};

} // namespace

TEST_F(GerenciadorTest, includeStoresTheOriginalLayoutUnderTheTypedName)
{
    // The blank first answer is refused with a warning and the prompt asks again, taking the
    // second answer.
    interacao.inputs = {u" "_s, u"Estornos por unidade"_s};
    tela->BtnNovoClick();
    EXPECT_EQ(lista(), QStringList{u"Estornos por unidade"_s});
    EXPECT_EQ(interacao.messages.front().text, u"Nome de Relatório Inválido"_s);
    seleciona(0);
    // A new layout stores the original definition unchanged, and column 2 shows it is not the
    // default.
    EXPECT_EQ(report::DefinitionJson::save(editado), report::DefinitionJson::save(original));
    EXPECT_EQ(tela->lvRelatorios->topLevelItem(0)->text(2), u"N"_s);
}

TEST_F(GerenciadorTest, cancelAndTheSentinelCreateNothing)
{
    // Runs once with a cancelled prompt, an empty optional, and once with the sentinel answer;
    // include and copy must both treat either one as a cancel.
    for (const std::optional<QString> &resposta : {std::optional<QString>(), std::optional(u"####Kgulucpod$$$$"_s)}) {
        interacao.inputs = {resposta};
        tela->BtnNovoClick();
        interacao.inputs = {resposta};
        tela->Copiar1Click();
        EXPECT_TRUE(lista().isEmpty());
        EXPECT_EQ(interacao.lastText(), u"Você clicou em \"Cancelar\". O Relatório não foi Salvo"_s);
    }
}

TEST_F(GerenciadorTest, changeRunsTheDesignerAndSavesOnYesOnly)
{
    inclui(u"Meu"_s);
    seleciona(0);
    // No discards the designer's change: the designer still opened once, but reselecting loads the
    // original title.
    interacao.answers = {ui::Answer::No};
    tela->BtnAlterarClick();
    EXPECT_EQ(designerAberto, 1);
    seleciona(0);
    EXPECT_EQ(editado.title, original.title);
    // Yes stores the retitled definition, which shows once reselecting reloads the row.
    interacao.answers = {ui::Answer::Yes};
    tela->BtnAlterarClick();
    seleciona(0);
    EXPECT_EQ(editado.title, u"RETITULADO"_s);
}

TEST_F(GerenciadorTest, deleteOfASameNameLayoutRemovesTheChosenOne)
{
    // Two rows share one name; the first is retitled and stored before the second is added, so
    // only their keys and contents tell them apart.
    inclui(u"Gêmeo"_s);
    seleciona(0);
    interacao.answers = {ui::Answer::Yes};
    tela->BtnAlterarClick();
    inclui(u"Gêmeo"_s);
    ASSERT_EQ(lista(), (QStringList{u"Gêmeo"_s, u"Gêmeo"_s}));
    seleciona(0);
    interacao.answers = {ui::Answer::Yes};
    // The remaining row loads the original title, so the retitled row at index 0 was the one
    // deleted and its twin survived.
    tela->BtnExcluirClick();
    ASSERT_EQ(lista(), QStringList{u"Gêmeo"_s});
    seleciona(0);
    EXPECT_EQ(editado.title, original.title) << "the changed one was deleted, the other stays";
}

TEST_F(GerenciadorTest, enterOnTheListChangesTheSelectedLayoutAndIncludesNothing)
{
    inclui(u"A"_s);
    seleciona(0);
    // Return on the focused list acts like the change button and opens the designer once.
    tela->lvRelatorios->setFocus();
    interacao.answers = {ui::Answer::No};
    QTest::keyClick(tela->lvRelatorios, Qt::Key_Return);
    EXPECT_EQ(designerAberto, 1);
    // Also right after "Incluir" was clicked, with the focus left on it.
    tela->BtnNovo->setFocus();
    interacao.answers = {ui::Answer::No};
    // Return on the include button while it has focus must still change the selected layout, not
    // start another include, so the list keeps its one row.
    QTest::keyClick(tela->BtnNovo, Qt::Key_Return);
    EXPECT_EQ(designerAberto, 2);
    EXPECT_EQ(lista(), QStringList{u"A"_s});
    EXPECT_TRUE(interacao.inputs.empty());
}

TEST_F(GerenciadorTest, includeSelectsAndPreviewsTheLayoutTheReportNowHolds)
{
    inclui(u"B"_s);
    seleciona(0);
    interacao.answers = {ui::Answer::Yes};
    tela->BtnAlterarClick();
    ASSERT_EQ(editado.title, u"RETITULADO"_s);
    const QScrollArea *previa = tela->findChild<QScrollArea *>(u"ppVisualizar"_s);
    // This guarded pointer becomes null once the current preview page is destroyed, which shows
    // whether the preview was rebuilt.
    const QPointer<QWidget> paginaAntes = previa->widget();

    // "A" sorts before "B", so the new row lands at index 0, becomes the selected row, and editado
    // holds the original definition it stores.
    inclui(u"A"_s);
    ASSERT_EQ(lista(), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(tela->lvRelatorios->selectedItems(), QList<QTreeWidgetItem *>{tela->lvRelatorios->topLevelItem(0)});
    EXPECT_EQ(editado.title, original.title);
    EXPECT_TRUE(previa->widget() && !paginaAntes) << "the new layout is previewed";

    // Cancelled: the report holds the original layout, which no row stores.
    seleciona(1);
    // With the prompt cancelled, no row matches the layout the report holds, so none stays
    // selected.
    interacao.inputs = {std::nullopt};
    tela->BtnNovoClick();
    EXPECT_TRUE(tela->lvRelatorios->selectedItems().isEmpty());
    EXPECT_EQ(editado.title, original.title);
}

TEST_F(GerenciadorTest, deletingARowAnotherWorkstationDeletedSaysItFailed)
{
    inclui(u"A"_s);
    seleciona(0);
    // Removes the row behind the screen's back, as another workstation would, while the list still
    // shows it.
    executa(u"DELETE FROM RB_RELATORIOS WHERE FORMULARIO = 'TFRMSAGRES_ESTORNOS'"_s);
    interacao.answers = {ui::Answer::Yes};
    tela->BtnExcluirClick();
    ASSERT_FALSE(interacao.messages.empty());
    EXPECT_EQ(interacao.messages.back().title, u"Falha Excluir"_s);
    EXPECT_EQ(interacao.messages.back().text, u"Falha ao Tentar Excluir Relatório"_s);
    // After the failed delete the list is read again from the now empty table.
    EXPECT_TRUE(lista().isEmpty());
}

TEST_F(GerenciadorTest, protectedLayoutIsViewedAndCopiedButNotChanged)
{
    inclui(u"Do fabricante"_s);
    // Marks the stored row protected directly in the table; PreencheRelatorios then reloads the
    // list so the screen sees the mark.
    executa(u"UPDATE RB_RELATORIOS SET CHAVE_CORVANTI = 1 WHERE FORMULARIO = 'TFRMSAGRES_ESTORNOS'"_s);
    tela->PreencheRelatorios();
    seleciona(0);
    // Changing a protected row only warns and never opens the designer; deleting it is refused the
    // same way.
    tela->BtnAlterarClick();
    EXPECT_EQ(designerAberto, 0);
    EXPECT_TRUE(interacao.lastText().startsWith(u"Esse Relatório não Pode Sofrer Alteração\r\n"_s));
    tela->BtnExcluirClick();
    EXPECT_TRUE(interacao.lastText().startsWith(u"Esse Relatório não Pode ser Excluído"_s));
    interacao.inputs = {u"Cópia"_s};
    // Copy asks for a new name and stores a row that can be changed; "Cópia" sorts first, and
    // changing it opens the designer.
    tela->Copiar1Click();
    EXPECT_EQ(lista(), (QStringList{u"Cópia"_s, u"Do fabricante"_s}));
    seleciona(0);
    interacao.answers = {ui::Answer::Yes};
    tela->BtnAlterarClick();
    EXPECT_EQ(designerAberto, 1);
}

TEST_F(GerenciadorTest, saveToFileAndLoadItBackAsANewLayout)
{
    // The name holds '/' and parentheses, which the proposed file name drops; the path below uses
    // that stripped form.
    inclui(u"Empenhos 01/2019 (novo)"_s);
    seleciona(0);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"Empenhos 012019 novo.RTM"_s);
    interacao.inputs = {caminho};
    // Export takes the target path from the scripted inputs; load then takes a path and the new
    // row's name, in that order.
    tela->SalvaremArquivo1Click();
    ASSERT_TRUE(QFile::exists(caminho));
    interacao.inputs = {caminho, u"Carregado"_s};
    tela->CarregardeArquivo1Click();
    EXPECT_EQ(lista(), (QStringList{u"Carregado"_s, u"Empenhos 01/2019 (novo)"_s}));

    QFile antigo(pasta.filePath(u"antigo.RTM"_s));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // A file that begins with the bytes of the old generator's stream must be refused with
    // ErroLayout and add no row.
    antigo.write("TPF0\x0bTppReport");
    antigo.close();
    interacao.inputs = {antigo.fileName(), u"Antigo"_s};
    EXPECT_THROW(tela->CarregardeArquivo1Click(), ErroLayout);
    EXPECT_EQ(lista().size(), 2);
}

TEST_F(GerenciadorTest, defaultMarkAndOriginalRestore)
{
    inclui(u"A"_s);
    inclui(u"B"_s);
    seleciona(1);
    tela->BtnPadraoClick();
    EXPECT_EQ(tela->lvRelatorios->topLevelItem(1)->text(2), u"S"_s);
    interacao.answers = {ui::Answer::Yes};
    // Restoring the original, confirmed with Yes, clears the default mark of row 1.
    tela->btnOriginalClick();
    EXPECT_EQ(tela->lvRelatorios->topLevelItem(1)->text(2), u"N"_s);
    EXPECT_TRUE(tela->btnCancelar->isEnabled());
    EXPECT_EQ(interacao.lastText(), u"Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."_s);
}

TEST_F(GerenciadorTest, zoomButtonsStepByFivePoints)
{
    inclui(u"A"_s);
    seleciona(0);
    // Each click on btnZM adds 5 and each click on btnZN subtracts 5: start + 5 - 5 - 5 = start -
    // 5.
    const double inicio = tela->Zoom();
    tela->btnZM->click();
    EXPECT_DOUBLE_EQ(tela->Zoom(), inicio + 5);
    tela->btnZN->click();
    tela->btnZN->click();
    EXPECT_DOUBLE_EQ(tela->Zoom(), inicio - 5);
}

TEST_F(GerenciadorTest, layoutButtonOfTheListingOpensTheManager)
{
    // Installs the hook that the listing's layout button calls; it is reset at the end so later
    // cases do not open the manager.
    DefineGerenciador(&AbrirGerenciadorListagem);
    QString aberto;
    // Catches the modal dialog, records the object name of the form it hosts in X, and returns 2
    // as the dialog's result.
    interacao.onDialog = [&](QDialog &dialogo) {
        if (auto *fundo = qobject_cast<TFrmFundo *>(&dialogo); fundo && fundo->X)
            aberto = fundo->X->objectName();
        return 2;
    };
    TFrmSAGRES_Listagem listagem(estornos());
    listagem.BitLayoutMail->click();
    EXPECT_EQ(aberto, u"TFRelatorio"_s);
    DefineGerenciador(nullptr);
}

// Pictures of the manager and the designer for a look by eye: written only
// when PRAVOLT_CAPTURAS names a folder.
TEST_F(GerenciadorTest, capturesOfTheManagerAndTheDesignerWhenAsked)
{
    const QString pasta = qEnvironmentVariable("PRAVOLT_CAPTURAS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "PRAVOLT_CAPTURAS not set";
    inclui(u"Estornos por unidade"_s);
    inclui(u"Estornos (resumo)"_s);
    seleciona(1);
    // Lets pending layout and paint events run so the grab shows the finished screen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela->grab().save(pasta + u"/gerenciador.png"_s));
    TFrmDesigner designer(editado, {u"DATA"_s, u"HISTORICO"_s, u"VALOR"_s});
    designer.resize(1280, 720);
    designer.show();
    // Selects the first element of the detail band so the picture shows a selection.
    designer.Modelo().seleciona({designer.Modelo().bandaDetalhe(), 0});
    QCoreApplication::processEvents();
    EXPECT_TRUE(designer.grab().save(pasta + u"/designer.png"_s));
}
