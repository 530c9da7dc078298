// The folder picker and the text-editor setting of the generation screen.
#include "tests/core/support/InstalacaoKova.h"
#include "tests/support/ScriptedInteraction.h"

#include "core/config/ParametrosTCEPB.h"
#include "sagres_files/screen/TfrmCaminhoNotas.h"
#include "sagres_files/screen/TfrmOpenDiretorio.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString invalido = u"Diretório Selecionado Não Existe ou Caminho Inválido!"_s;

class SeletorPasta : public ::testing::Test {
protected:
    QString pasta(const QString &nome = QString()) const { return inst.pasta(u"arvore/"_s + nome); }
    void SetUp() override { QDir().mkpath(pasta()); }

    testsupport::InstalacaoKova inst;
    testsupport::ScriptedInteraction interacao;
    TfrmOpenDiretorio seletor;
};

TEST_F(SeletorPasta, theStatusShowsTheChosenFolderEndedByItsSeparator)
{
    // The status text always ends in one separator: "/" is appended when the path ends in neither
    // separator, so "/dados/sagres" and "/dados/sagres/" both show "/dados/sagres/", while
    // "C:\\SAGRES\\" is left as typed.
    seletor.RzShellTree1Change(u"/dados/sagres"_s);
    EXPECT_EQ(seletor.RzStatusBar1->text(), u"/dados/sagres/"_s);
    seletor.RzShellTree1Change(u"/dados/sagres/"_s);
    EXPECT_EQ(seletor.RzStatusBar1->text(), u"/dados/sagres/"_s);
    seletor.RzShellTree1Change(u"C:\\SAGRES\\"_s);
    EXPECT_EQ(seletor.RzStatusBar1->text(), u"C:\\SAGRES\\"_s);
}

TEST_F(SeletorPasta, aClickInTheTreeChoosesTheFolder)
{
    seletor.escolhe(pasta());
    EXPECT_EQ(seletor.RzStatusBar1->text(), pasta());
}

TEST_F(SeletorPasta, opensOnTheGivenFolderChosenAndOpen)
{
    // The child folder "2019/" gives the chosen folder something to expand, so the expansion check
    // below has a real node to test.
    QDir().mkpath(pasta(u"2019/"_s));
    seletor.abreEm(pasta());
    EXPECT_EQ(seletor.RzStatusBar1->text(), pasta());
    const QModelIndex escolhida = seletor.RzShellTree1->currentIndex();
    EXPECT_TRUE(seletor.RzShellTree1->isExpanded(escolhida));
    const QModelIndex raiz = seletor.RzShellTree1->rootIndex();
    // Walks from the chosen folder's parent up to the view's root; every ancestor must be
    // expanded, and a failure names the collapsed one.
    for (QModelIndex acima = escolhida.parent(); acima.isValid() && acima != raiz; acima = acima.parent())
        EXPECT_TRUE(seletor.RzShellTree1->isExpanded(acima)) << acima.data().toString().toStdString();
}

TEST_F(SeletorPasta, withoutAnExistingFolderItOpensOnTheHome)
{
    // The home path, with a trailing "/" added only when it lacks one, matching the status format
    // checked above.
    const QString casa = QDir::homePath().endsWith(u'/') ? QDir::homePath() : QDir::homePath() + u'/';
    // Both an empty text and a missing folder fall back to the home; each case uses a fresh picker
    // so that no earlier choice carries over.
    for (const QString &texto : {QString(), pasta(u"falta/"_s)}) {
        TfrmOpenDiretorio novo;
        novo.abreEm(texto);
        EXPECT_EQ(novo.RzStatusBar1->text(), casa) << texto.toStdString();
    }
}

TEST_F(SeletorPasta, selectingAnExistingFolderClosesWithIt)
{
    seletor.RzShellTree1Change(pasta());
    seletor.BitOkClick();
    // These tests expect result 1 after OK, and 2 after Cancelar below.
    EXPECT_EQ(seletor.result(), 1);
    EXPECT_EQ(seletor.DiretorioSelecionado, pasta());
    EXPECT_TRUE(interacao.messages.empty());
}

TEST_F(SeletorPasta, selectingNothingAMissingFolderOrASeparatorIsRefused)
{
    // Four refused texts: empty, a missing folder, and a bare "\\" or "/". Each adds one refusal
    // message, hence the count of 4 below, and DiretorioSelecionado stays empty throughout.
    for (const QString &texto : {QString(), pasta(u"falta/"_s), u"\\"_s, u"/"_s}) {
        seletor.RzStatusBar1->setText(texto);
        seletor.BitOkClick();
        EXPECT_EQ(interacao.lastText(), invalido) << texto.toStdString();
        EXPECT_EQ(seletor.DiretorioSelecionado, QString());
    }
    EXPECT_EQ(interacao.messages.size(), 4u);
}

TEST_F(SeletorPasta, leavingEmptiesTheChoice)
{
    seletor.DiretorioSelecionado = pasta();
    seletor.BitCancelarClick();
    EXPECT_EQ(seletor.result(), 2);
    EXPECT_EQ(seletor.DiretorioSelecionado, QString());
}

TEST_F(SeletorPasta, aNewFolderIsCreatedBelowTheChosenOne)
{
    seletor.RzShellTree1Change(pasta());
    // The scripted name holds a separator: both levels are created below the chosen folder, and
    // the status keeps the parent rather than moving to the new folder.
    interacao.inputs.push_back(u"Nova Pasta/SAGRES"_s);
    seletor.BitNovaPastaClick();
    EXPECT_TRUE(QFileInfo(pasta(u"Nova Pasta/SAGRES"_s)).isDir());
    EXPECT_EQ(seletor.RzStatusBar1->text(), pasta());

    // "Nova Pasta" now exists from the step above, so asking for it again is refused.
    interacao.inputs.push_back(u"Nova Pasta"_s);
    seletor.BitNovaPastaClick();
    EXPECT_EQ(interacao.lastText(), u"Diretório Já Existe!"_s);
}

TEST_F(SeletorPasta, cancellingTheNameCreatesNoFolder)
{
    seletor.RzShellTree1Change(pasta());
    // std::nullopt scripts a cancelled name prompt: the folder stays empty and nothing is said.
    interacao.inputs.push_back(std::nullopt);
    seletor.BitNovaPastaClick();
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(interacao.messages.empty());
}

TEST_F(SeletorPasta, onlyAnEmptyFolderIsRemovedAndNothingIsSaid)
{
    QDir().mkpath(pasta(u"vazia"_s));
    QDir().mkpath(pasta(u"cheia"_s));
    testsupport::InstalacaoKova::escreve(pasta(u"cheia/a.txt"_s), "x");
    seletor.RzShellTree1Change(pasta(u"vazia"_s));
    seletor.BitDeletePastaClick();
    EXPECT_FALSE(QFileInfo::exists(pasta(u"vazia"_s)));
    seletor.RzShellTree1Change(pasta(u"cheia"_s));
    seletor.BitDeletePastaClick();
    EXPECT_TRUE(QFileInfo::exists(pasta(u"cheia/a.txt"_s)));
    EXPECT_TRUE(interacao.messages.empty());
    // After the silent removal of the empty folder and the silent keeping of the full one, a
    // missing folder gets the same refusal text as OK.
    seletor.RzShellTree1Change(pasta(u"falta"_s));
    seletor.BitDeletePastaClick();
    EXPECT_EQ(interacao.lastText(), invalido);
}

// Fixture for the editor setting: an installation whose INI gives year 2019 and a database base
// path. ParametrosTCEPB then keeps its file in ARQ2019 under that path, as the last check of the
// first test shows.
class EditorTexto : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(inst.pasta(u"KOVA_8/DEMO/ARQ2019"_s));
        // INI lines end in CRLF; Caminho_Base_Dados points at KOVA_8/DEMO/, whose ARQ2019 folder
        // was created just above.
        inst.escreveIni("Ano=2019\r\nCaminho_Base_Dados=" + inst.pasta(u"KOVA_8/DEMO/"_s).toUtf8() + "\r\n");
    }

    testsupport::InstalacaoKova inst;
    testsupport::ScriptedInteraction interacao;
};

TEST_F(EditorTexto, showsTheStoredEditorAndSavesTheOneTyped)
{
    // Stored under section PCEPB, key BLOCO_NOTAS, before the screen exists, so the screen shows
    // it when opened.
    ParametrosTCEPB::grava(u"PCEPB"_s, u"BLOCO_NOTAS"_s, u"/usr/bin/gedit"_s);
    TfrmCaminhoNotas editor;
    editor.show();
    EXPECT_EQ(editor.edCaminho->text(), u"/usr/bin/gedit"_s);
    EXPECT_EQ(editor.windowTitle(), u"Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"_s);
    // Every label is shown whole.
    for (const QLabel *rotulo : editor.findChildren<QLabel *>())
        EXPECT_GE(rotulo->width(), rotulo->sizeHint().width()) << rotulo->text().toStdString();
    // The scripted file dialog answers with this path, and btnAbrirClick copies it into edCaminho.
    interacao.inputs.push_back(u"/usr/bin/kate"_s);
    editor.btnAbrirClick();
    EXPECT_EQ(editor.edCaminho->text(), u"/usr/bin/kate"_s);
    // Choosing an existing program is opening a file, never saving over it.
    EXPECT_EQ(interacao.fileDialogsForSaving, std::vector<bool>{false});
    editor.btnOKClick();
    EXPECT_EQ(ParametrosTCEPB::le(u"PCEPB"_s, u"BLOCO_NOTAS"_s), u"/usr/bin/kate"_s);
    EXPECT_EQ(interacao.lastText(), u"Parâmetro Salvo Com Sucesso!"_s);
    EXPECT_EQ(editor.result(), 1);
    EXPECT_TRUE(ParametrosTCEPB::caminho().endsWith(u"/ARQ2019/TCEPBPARAM.INI"_s));
}

TEST_F(EditorTexto, aCancelledBrowseKeepsTheTextAndAnEmptyPathIsStored)
{
    TfrmCaminhoNotas editor;
    editor.show();
    // With nothing stored the field starts empty; no input is scripted, so the browse returns
    // nothing and the typed "/bin/ed" survives.
    EXPECT_EQ(editor.edCaminho->text(), QString());
    editor.edCaminho->setText(u"/bin/ed"_s);
    editor.btnAbrirClick();
    EXPECT_EQ(editor.edCaminho->text(), u"/bin/ed"_s);
    editor.edCaminho->clear();
    editor.btnOKClick();
    // An empty field is saved as an empty value rather than being refused.
    EXPECT_TRUE(ParametrosTCEPB::le(u"PCEPB"_s, u"BLOCO_NOTAS"_s).isEmpty());
}

} // namespace
