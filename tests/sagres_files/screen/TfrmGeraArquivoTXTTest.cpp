// The generation screen with its widgets, offscreen.
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/app/FabricaTelas.h"
#include "core/dates/TEvDateEdit.h"
#include "core/forms/TFrmFundo.h"
#include "core/config/ParametrosTCEPB.h"
#include "core/lookup/TFrmVerifica.h"
#include "sagres_files/screen/TfrmGeraArquivoTXT.h"
#include "sagres_files/screen/TfrmOpenDiretorio.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <map>

using namespace Qt::Literals::StringLiterals;
using testsupport::InstalacaoGeracao;

namespace {

// Collects the indexes of the ticked boxes in Ch, in ascending order, so tests can compare them
// with a literal such as {0, 1, 2, 3}; an empty vector means no box is ticked.
std::vector<int> marcadas(const TfrmGeraArquivoTXT &form)
{
    std::vector<int> caixas;
    // Ch.size() is unsigned, so it is cast once to int and the loop counter and the pushed indexes
    // stay int.
    for (int k = 0; k < int(form.Ch.size()); ++k)
        if (form.Ch[k]->isChecked())
            caixas.push_back(k);
    return caixas;
}

// Each test gets a fresh installation and no form; abre() must run before any use of form, which
// is null until then. Settings written before abre() are already there when the form is built, as
// the first test relies on.
class TelaGeracaoWidgets : public ::testing::Test {
protected:
    void abre()
    {
        form = std::make_unique<TfrmGeraArquivoTXT>();
        // A fixed window size gives the splitter, the grid columns and the row heights the same
        // room in every run, and the later checks on splitter sizes and wrapped row heights depend
        // on that room.
        form->resize(1200, 800);
        form->show();
    }
    // setCurrentIndex on its own does not emit QComboBox::activated, which Qt sends only for a
    // user's pick, so the signal is emitted by hand to run the form's month handler as a real
    // choice would.
    void escolheMes(int indice)
    {
        form->cboMesSAGRES->setCurrentIndex(indice);
        emit form->cboMesSAGRES->activated(indice);
    }

    /// Runs March for the town hall with only the box `k` ticked.
    void geraMarcoSo(int k)
    {
        // Index 3 is March here: the runs below produce the prefix 201045032019 and the period end
        // '31.03.2019'.
        escolheMes(3);
        form->edCaminho->setText(inst.saida());
        form->edEmpresa->setText(u"1"_s);
        form->edUnidade->setText(u"201045"_s);
        // Choosing the month ticks its own set of boxes (32 for March), so every box is set again,
        // leaving box k as the only one ticked.
        for (QCheckBox *caixa : form->Ch)
            caixa->setChecked(caixa == form->Ch[k]);
        // The checks that follow read the results right after the click, so they rely on the whole
        // run finishing inside it.
        form->btnGeraArq->click();
    }

    // Supplies the output and bin folders, the database calls (executa, consulta) and the recorded
    // messages and dialog hook (interacao) that the tests read.
    InstalacaoGeracao inst;
    // Declared after inst, so it is destroyed first, since members are destroyed in reverse order
    // of declaration.
    std::unique_ptr<TfrmGeraArquivoTXT> form;
};

TEST_F(TelaGeracaoWidgets, opensWithTheStoredSettingsAndTheGenerationPage)
{
    // Written before abre() so the constructor reads them from the settings store.
    ParametrosTCEPB::grava(u"PCEPB"_s, u"CAMINHO"_s, inst.saida());
    ParametrosTCEPB::grava(u"PCEPB"_s, u"UNIDADE"_s, u"201045"_s);
    abre();
    EXPECT_EQ(form->pTitulo->text(), u"S A G R E S  -  2019"_s);
    EXPECT_EQ(form->edCaminho->text(), inst.saida());
    EXPECT_EQ(form->edUnidade->text(), u"201045"_s);
    EXPECT_TRUE(form->PgGerar->isTabVisible(0));
    EXPECT_FALSE(form->PgGerar->isTabVisible(1));
    // -1 means no month is chosen yet, which leaves every box unticked and the error pane closed.
    EXPECT_EQ(form->cboMesSAGRES->currentIndex(), -1);
    EXPECT_FALSE(form->DATA->isEnabled());
    EXPECT_TRUE(form->btnVisualizar->isHidden());
    EXPECT_TRUE(form->chValidar->isHidden());
    // The error pane starts collapsed: the splitter's second section has size 0 until a run opens
    // it.
    EXPECT_EQ(form->RzSplitter1->sizes().value(1), 0);
    EXPECT_TRUE(marcadas(*form).empty());
}

TEST_F(TelaGeracaoWidgets, aStoredFolderThatNoLongerExistsIsCleared)
{
    // Appending "sumiu" to the existing output folder names a folder that does not exist.
    ParametrosTCEPB::grava(u"PCEPB"_s, u"CAMINHO"_s, inst.saida() + u"sumiu"_s);
    abre();
    EXPECT_EQ(form->edCaminho->text(), QString());
}

TEST_F(TelaGeracaoWidgets, theMonthAndDailyModeTickTheirBoxes)
{
    abre();
    // Index 0 ticks exactly the first four boxes.
    escolheMes(0);
    EXPECT_EQ(marcadas(*form), (std::vector<int>{0, 1, 2, 3}));
    escolheMes(3);
    EXPECT_EQ(marcadas(*form).size(), 32u);
    // The date is set before daily mode is switched on so that mode takes it as its start; the 21
    // boxes and the quoted '15.01.2019' period show the switch was applied.
    form->DATA->setDateText(u"15/01/2019"_s);
    QTest::mouseClick(form->CHECKDIARIO, Qt::LeftButton);
    EXPECT_TRUE(form->DATA->isEnabled());
    EXPECT_FALSE(form->cboMesSAGRES->isEnabled());
    EXPECT_EQ(marcadas(*form).size(), 21u);
    EXPECT_EQ(form->modulo().Valores.periodoInicial, u"'15.01.2019'"_s);
}

TEST_F(TelaGeracaoWidgets, theEntityEditTakesDigitsOnly)
{
    abre();
    form->edEmpresa->setFocus();
    // Letters, the dash and the space are dropped keystroke by keystroke, so "1a-2 3" leaves
    // "123".
    QTest::keyClicks(form->edEmpresa, u"1a-2 3"_s);
    EXPECT_EQ(form->edEmpresa->text(), u"123"_s);
    QTest::keyClick(form->edEmpresa, Qt::Key_Backspace);
    EXPECT_EQ(form->edEmpresa->text(), u"12"_s);
}

// Typed or pasted, the managing unit takes digits only; a text that is no
// number all the same (the stored setting, written by hand) is refused before
// the run with the focus on the input, and the setting is left as it was.
TEST_F(TelaGeracaoWidgets, theManagingUnitTakesDigitsOnlyAndANonNumberIsRefusedBeforeTheRun)
{
    abre();
    form->edUnidade->setFocus();
    QTest::keyClicks(form->edUnidade, u"20a1-0 45"_s);
    EXPECT_EQ(form->edUnidade->text(), u"201045"_s);
    form->edUnidade->clear();
    // "abc" is pasted into the cleared edit and refused, then "201045" goes in whole; the final
    // text shows only the number got through.
    for (const QString &colado : {u"abc"_s, u"201045"_s}) {
        QGuiApplication::clipboard()->setText(colado);
        form->edUnidade->paste();
    }
    EXPECT_EQ(form->edUnidade->text(), u"201045"_s) << "only the number was pasted";

    // The setting is written and the file's bytes are saved, so the last checks can prove a
    // refused run leaves the file as it was.
    ParametrosTCEPB::grava(u"PCEPB"_s, u"UNIDADE"_s, u"201045"_s);
    const QByteArray antes = testsupport::InstalacaoKova::le(ParametrosTCEPB::caminho());
    escolheMes(3);
    form->edCaminho->setText(inst.saida());
    form->edEmpresa->setText(u"1"_s);
    // setText puts in text that typing or pasting would have filtered, so the refusal can only
    // come from the run's own check on the unit code.
    form->edUnidade->setText(u"201045' OR '1'='1"_s);
    // Focus is moved to another input first, so finding it on edUnidade afterwards shows that the
    // refusal put it there.
    form->edCaminho->setFocus();
    form->btnGeraArq->click();
    EXPECT_EQ(inst.interacao.lastText(), u"Unidade Gestora,\rInforme Apenas os Números do Código!"_s);
    EXPECT_EQ(form->focusWidget(), form->edUnidade);
    EXPECT_EQ(form->modulo().Resultado(), ResultadoExecucao::Recusada);
    EXPECT_EQ(testsupport::InstalacaoKova::le(ParametrosTCEPB::caminho()), antes);
    // No file reaches the output folder, since the run was refused before any writing.
    EXPECT_EQ(QDir(inst.saida()).entryList(QDir::Files), QStringList());
}

TEST_F(TelaGeracaoWidgets, leavingTheEntityEditLooksTheEntityUp)
{
    abre();
    form->edEmpresa->setText(u"2"_s);
    // The FocusOut event is sent straight to the edit, which runs the lookup without moving focus;
    // entity 2 fills in its name and the unit 201046.
    QFocusEvent saida(QEvent::FocusOut);
    QCoreApplication::sendEvent(form->edEmpresa, &saida);
    EXPECT_EQ(form->lblNome->text(), u"FUNDO MUNICIPAL DE SAÚDE DE AÇUDE NOVO"_s);
    EXPECT_EQ(form->edUnidade->text(), u"201046"_s);
}

TEST_F(TelaGeracaoWidgets, theSelectionPageOpensAndCloses)
{
    abre();
    // Opening the selection page switches to tab 1 and hides the generation tab until
    // BtnFecharSelecao brings it back.
    form->btnselecionaarq->click();
    EXPECT_EQ(form->PgGerar->currentIndex(), 1);
    EXPECT_FALSE(form->PgGerar->isTabVisible(0));
    form->btnMarcar->click();
    // Of the 43 boxes, "Marcar" skips the three that belong only to January when no month is
    // chosen.
    EXPECT_EQ(marcadas(*form).size(), 43u - 3u); // no month chosen: not January
    form->BtnDesmarcar->click();
    EXPECT_TRUE(marcadas(*form).empty());
    form->BtnFecharSelecao->click();
    EXPECT_EQ(form->PgGerar->currentIndex(), 0);
}

TEST_F(TelaGeracaoWidgets, printingAnEmptyErrorListSaysSo)
{
    abre();
    // No run has filled the error list, so printing only shows a message.
    form->btnVisualizar->click();
    EXPECT_EQ(inst.interacao.lastText(), u"Nenhuma informação para imprimir!"_s);
}

TEST_F(TelaGeracaoWidgets, aRunFillsTheStatusListTheBarsAndTheErrorGrid)
{
    // Gives entity 2 the same unit code as entity 1 before the run.
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201045 WHERE EMPRESA = 2"_s);
    abre();
    // Boxes 1 and 2 get test writers and box 3 an empty one, so the three rows differ in what they
    // report.
    testsupport::RegistraEscritorTeste(form->modulo(), {1, 2});
    testsupport::RegistraEscritorVazio(form->modulo(), 3);
    escolheMes(3);
    form->edCaminho->setText(inst.saida());
    form->edEmpresa->setText(u"1"_s);
    form->edUnidade->setText(u"201045"_s);
    for (QCheckBox *caixa : form->Ch)
        caixa->setChecked(false);
    for (int k : {1, 2, 3})
        form->Ch[k]->setChecked(true);
    form->btnGeraArq->click();

    // One status row per ticked box, in box order: boxes 1, 2 and 3 give three rows.
    ASSERT_EQ(form->lstStatus->topLevelItemCount(), 3);
    const QTreeWidgetItem *programas = form->lstStatus->topLevelItem(0);
    EXPECT_EQ(programas->text(0), u"201045032019Programas.txt"_s);
    EXPECT_EQ(programas->text(1), u"2"_s);
    // The first row keeps 0 in its user data, which a later test reads as the mark of a file with
    // rejected rows; the empty writer's row keeps 3.
    EXPECT_EQ(programas->data(0, Qt::UserRole).toInt(), 0);
    EXPECT_EQ(form->lstStatus->topLevelItem(2)->data(0, Qt::UserRole).toInt(), 3);
    // The overall bar counts one step per file: its maximum is 3 and it ends full.
    EXPECT_EQ(form->GTodos->value(), form->GTodos->maximum());
    EXPECT_EQ(form->GTodos->maximum(), 3);
    // The error grid holds the one logged row; columns 3 and 5 carry the headers CHAVE and
    // SOLUÇÃO.
    EXPECT_EQ(form->DBGridLog->model()->rowCount(), 1);
    EXPECT_EQ(form->DBGridLog->model()->headerData(3, Qt::Horizontal).toString(), u"CHAVE"_s);
    EXPECT_EQ(form->DBGridLog->model()->headerData(5, Qt::Horizontal).toString(), u"SOLUÇÃO"_s);
    // After the run the error pane is opened and the print button shows.
    EXPECT_GT(form->RzSplitter1->sizes().value(1), 0);
    EXPECT_FALSE(form->btnVisualizar->isHidden());
    EXPECT_FALSE(form->btnGeraArq->isHidden());
}

TEST_F(TelaGeracaoWidgets, aDoubleClickOnAListedFileStartsTheEditorWithIt)
{
    abre();
    // The editor setting must name a file that exists, so a small script is written; Executa is
    // replaced, so the script is never started and each call is only recorded.
    const QString editor = inst.pastaBin() + u"editor"_s;
    testsupport::InstalacaoKova::escreve(editor, "#!/bin/sh\n");
    ParametrosTCEPB::grava(u"PCEPB"_s, u"BLOCO_NOTAS"_s, editor);
    std::vector<std::pair<QString, QStringList>> iniciados;
    form->modulo().Executa = [&](const QString &programa, const QStringList &argumentos) {
        iniciados.emplace_back(programa, argumentos);
        return true;
    };
    testsupport::RegistraEscritorTeste(form->modulo(), {2});
    geraMarcoSo(2);
    ASSERT_EQ(form->lstStatus->topLevelItemCount(), 1);

    QTreeWidgetItem *item = form->lstStatus->topLevelItem(0);
    form->lstStatus->setCurrentItem(item);
    // The current item is set first and the double-click signal emitted directly, so the handler
    // opens the selected file.
    emit form->lstStatus->itemDoubleClicked(item, 0);
    ASSERT_EQ(iniciados.size(), 1u);
    EXPECT_EQ(iniciados[0].first, editor);
    // The editor gets a single argument, the full path of the written file in the output folder.
    EXPECT_EQ(iniciados[0].second, QStringList{inst.saida() + u"201045032019Acao.txt"_s});
}

// An editor that cannot be started (the setting takes any text: a path to
// nothing, a file that is no program) is named in a message, instead of a
// double click that does nothing.
TEST_F(TelaGeracaoWidgets, aDoubleClickWithAnEditorThatCannotStartSaysSoAndNamesIt)
{
    abre();
    testsupport::RegistraEscritorTeste(form->modulo(), {2});
    geraMarcoSo(2);
    ASSERT_EQ(form->lstStatus->topLevelItemCount(), 1);
    QTreeWidgetItem *item = form->lstStatus->topLevelItem(0);
    form->lstStatus->setCurrentItem(item);
    const QString naoPrograma = inst.pastaBin() + u"notas.txt"_s;
    testsupport::InstalacaoKova::escreve(naoPrograma, "não é um programa\n");
    // Executa is not replaced here, so both a path to nothing and a plain text file are really
    // tried; for each one, the cleared message list must end with exactly one message naming that
    // path.
    for (const QString &editor : {inst.pastaBin() + u"naoexiste"_s, naoPrograma}) {
        SCOPED_TRACE(editor.toStdString());
        ParametrosTCEPB::grava(u"PCEPB"_s, u"BLOCO_NOTAS"_s, editor);
        inst.interacao.messages.clear();
        emit form->lstStatus->itemDoubleClicked(item, 0);
        ASSERT_EQ(inst.interacao.messages.size(), 1u);
        EXPECT_EQ(inst.interacao.lastText(),
                  u"Não foi possível abrir o editor de texto \""_s + editor
                      + u"\".\r\rObs.: Para alterá-lo entre no menu \"Utilitários\" e escolha a opção \r\"Caminho "
                        u"do Editor de Textos\"."_s);
    }
}

TEST_F(TelaGeracaoWidgets, aMonthWhoseChecksReportShowsTheCheckWindowAndGoesOnWriting)
{
    // A commitments ledger line no commitment accounts for.
    inst.executa(u"INSERT INTO CONDIA_TCE (SEQUENCIA, UG, BALCO, DATAE, DEBIT, CREDI) "
                 "VALUES (900001, 1, '522920101', '15.03.2019', 12345.67, 0)"_s);
    abre();
    QString janela;
    QStringList achados;
    // The hook records the class of each dialog shown, reads the lines of a TFrmVerifica memo,
    // then rejects the dialog so the run can go on.
    inst.interacao.onDialog = [&](QDialog &dialogo) {
        janela = QString::fromLatin1(dialogo.metaObject()->className());
        if (auto *verifica = qobject_cast<TFrmVerifica *>(&dialogo))
            achados = verifica->Memo1->toPlainText().split(u'\n');
        dialogo.reject();
        return 2;
    };
    testsupport::RegistraEscritorTeste(form->modulo(), {2});
    geraMarcoSo(2);

    EXPECT_EQ(janela, u"TFrmVerifica"_s);
    // Exactly one finding must be the V001 mismatch between total commitments and account 52292xx;
    // on failure all findings are printed.
    EXPECT_EQ(achados.filter(QRegularExpression(u"^V001: Total Empenhado R\\$ .* diverge do total da Conta "
                                                u"Contábil 52292xx R\\$ "_s)).size(),
              1)
        << achados.join(u'\n').toStdString();
    ASSERT_EQ(form->lstStatus->topLevelItemCount(), 1);
    // The check window does not stop the run: the status row and the written file are still there.
    EXPECT_TRUE(QFileInfo::exists(inst.saida() + u"201045032019Acao.txt"_s));
}

// A file with rejected rows is not written: its red row says "sem arquivo"
// where a written file's row has its path, and a double click on it says
// the file was not written instead of starting the editor.
TEST_F(TelaGeracaoWidgets, aWithheldFilesRowSaysItHasNoFile)
{
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201045 WHERE EMPRESA = 2"_s);
    abre();
    const QString editor = inst.pastaBin() + u"editor"_s;
    testsupport::InstalacaoKova::escreve(editor, "#!/bin/sh\n");
    ParametrosTCEPB::grava(u"PCEPB"_s, u"BLOCO_NOTAS"_s, editor);
    int iniciados = 0;
    // The comma operator counts the call and then returns true, so any start attempt would show in
    // iniciados.
    form->modulo().Executa = [&](const QString &, const QStringList &) { return ++iniciados, true; };
    testsupport::RegistraEscritorTeste(form->modulo(), {1});
    geraMarcoSo(1);
    ASSERT_EQ(form->lstStatus->topLevelItemCount(), 1);
    QTreeWidgetItem *item = form->lstStatus->topLevelItem(0);
    ASSERT_EQ(item->data(0, Qt::UserRole).toInt(), 0) << "rejected rows";
    EXPECT_FALSE(QFileInfo::exists(inst.saida() + u"201045032019Programas.txt"_s));
    // A file that was withheld shows "sem arquivo" in the path column in place of a path.
    EXPECT_EQ(item->text(ListaTela::Caminho), u"sem arquivo"_s);

    inst.interacao.messages.clear();
    form->lstStatus->setCurrentItem(item);
    emit form->lstStatus->itemDoubleClicked(item, 0);
    EXPECT_EQ(iniciados, 0);
    ASSERT_EQ(inst.interacao.messages.size(), 1u);
    EXPECT_EQ(inst.interacao.lastText(), u"O arquivo 201045032019Programas.txt não foi gravado!\r\rEle possui "
                                         u"registros com erro: confira o Log de Erros, corrija os registros e gere o "
                                         u"arquivo novamente."_s);
    // The refusal is a warning, and it replaces the editor start that a written file would get.
    EXPECT_EQ(inst.interacao.messages[0].kind, ui::MessageKind::Warning);
}

// What the screen shows when a run starts is what the run reads to its end:
// the month, the daily mode and its date, the codes, the folder and the boxes
// changed while the first file is written (the inputs are locked, so the
// changes come as the screen's own events would) reach neither the later
// files nor the period's marks.
TEST_F(TelaGeracaoWidgets, aRunKeepsTheSettingsItStartedWith)
{
    abre();
    testsupport::RegistraEscritorTeste(form->modulo(), {1, 2, 3});
    // A snapshot of the run values each writer sees, taken before it writes.
    struct Visto {
        QString periodoFinal, prefixo, unidade, empresa, pasta;
        bool diario;
    };
    std::vector<Visto> vistos;
    std::vector<int> escritos;
    // Keyed by object name, so widgets are found by names such as "Ch2" below.
    std::map<QString, bool> habilitadosDurante;
    // Starts true, so it turns false only if the form refuses the close tried during the run.
    bool fechou = true;
    QString nota;
    for (int k : {1, 2, 3}) {
        // Replaces the writers of boxes 1 to 3; k is copied into each lambda and everything else
        // is captured by reference.
        form->modulo().Escritores[k] = [&, k](TDM_GeraArquivoTXT &m) {
            escritos.push_back(k);
            // All changes happen while the first file is written, so any later file or the
            // period's marks would show them if the run read the screen again.
            if (k == 1) {
                const std::initializer_list<QWidget *> entradas = {
                    form->cboMesSAGRES, form->CHECKDIARIO, form->edCaminho, form->edUnidade,
                    form->edEmpresa,    form->btnEntidade, form->btnAbrir,  form->Ch[2],
                    form->btnMarcar,    form->BitParar,    form->lstStatus};
                for (QWidget *w : entradas)
                    habilitadosDurante[w->objectName()] = w->isEnabled();
                // The close is tried mid-run, and the tooltip is read at once because it is the
                // only sign of why the close was refused.
                fechou = form->close();
                nota = QToolTip::text();
                // The inputs are disabled, so the changes are made through the signals the
                // screen's own handlers listen to (activated, clicked, changed) and not through
                // clicks.
                escolheMes(4);
                form->DATA->setDateText(u"15/04/2019"_s);
                form->CHECKDIARIO->setChecked(true);
                emit form->CHECKDIARIO->clicked(true);
                emit form->DATA->changed();
                form->edUnidade->setText(u"201046"_s);
                form->edEmpresa->setText(u"2"_s);
                form->edCaminho->setText(inst.saida() + u"outra"_s);
                // Box 2 is unticked and box 3 ticked: the run must still write 2 and skip 3.
                form->Ch[2]->setChecked(false);
                form->Ch[3]->setChecked(true);
            }
            const ValoresExecucao &v = m.Valores;
            vistos.push_back({v.periodoFinal, v.prefixoNome, v.unidadeGestora, v.empresa, v.pastaSaida, v.diario});
            // The snapshot is taken first, then the test writer for k does the actual writing.
            ExecutaEscritor(m, testsupport::EscritorTeste(k));
        };
    }
    escolheMes(3);
    form->edCaminho->setText(inst.saida());
    form->edEmpresa->setText(u"1"_s);
    form->edUnidade->setText(u"201045"_s);
    for (QCheckBox *caixa : form->Ch)
        caixa->setChecked(caixa == form->Ch[1] || caixa == form->Ch[2]);
    form->btnGeraArq->click();

    EXPECT_EQ(escritos, (std::vector<int>{1, 2})) << "the boxes ticked when the run started";
    ASSERT_EQ(vistos.size(), 2u);
    for (const Visto &v : vistos) {
        EXPECT_EQ(v.periodoFinal, u"'31.03.2019'"_s);
        EXPECT_EQ(v.prefixo, u"201045032019"_s);
        EXPECT_EQ(v.unidade, u"201045"_s);
        EXPECT_EQ(v.empresa, u"1"_s);
        EXPECT_EQ(v.pasta, inst.saida());
        EXPECT_FALSE(v.diario);
    }
    EXPECT_TRUE(QFileInfo::exists(inst.saida() + u"201045032019Acao.txt"_s));
    EXPECT_EQ(form->modulo().Resultado(), ResultadoExecucao::Concluida);
    // TRAVA for entity 1 holds 31 March, the end of the starting month, not April's.
    EXPECT_EQ(inst.consulta(u"SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = 1"_s).toDate(), QDate(2019, 3, 31))
        << "the month's marks";

    // The period, the folder, the codes, the entity search and the boxes took
    // nothing during the run; "Cancelar" and the lists did, and all do after it.
    for (const char *nome : {"cboMesSAGRES", "CHECKDIARIO", "edCaminho", "edUnidade", "edEmpresa", "btnEntidade",
                             "btnAbrir", "Ch2", "btnMarcar"})
        EXPECT_FALSE(habilitadosDurante[QString::fromLatin1(nome)]) << nome;
    // The mid-run close was refused, so the form stayed open.
    EXPECT_FALSE(fechou);
    EXPECT_EQ(nota, u"Aguarde o fim da geração ou clique em Cancelar."_s) << "the close refused with a word";
    // Only "Cancelar" and the status list stayed enabled while the run lasted.
    EXPECT_TRUE(habilitadosDurante[u"BitParar"_s]);
    EXPECT_TRUE(habilitadosDurante[u"lstStatus"_s]);
    // (The month list stays off: the daily mode ticked during the run is on.)
    const std::initializer_list<QWidget *> depois = {form->CHECKDIARIO, form->DATA, form->edEmpresa,
                                                     form->btnEntidade, form->Ch[2]};
    // When the run ends these inputs are enabled again; the month list is left out because daily
    // mode, turned on during the run, keeps it disabled.
    for (QWidget *w : depois)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(TelaGeracaoWidgets, theFolderButtonTakesTheChosenFolder)
{
    abre();
    inst.interacao.onDialog = [&](QDialog &fundo) {
        // The dialog passed in is the TFrmFundo; the test casts its X to the folder picker,
        // chooses the output folder and confirms.
        auto *seletor = qobject_cast<TfrmOpenDiretorio *>(static_cast<TFrmFundo &>(fundo).X);
        seletor->escolhe(inst.saida());
        seletor->BitOkClick();
        return 1;
    };
    form->btnAbrir->click();
    EXPECT_EQ(form->edCaminho->text(), inst.saida());
}

TEST_F(TelaGeracaoWidgets, theFolderPickerOpensOnTheFolderOfTheEdit)
{
    abre();
    form->edCaminho->setText(inst.saida());
    QString inicial;
    inst.interacao.onDialog = [&](QDialog &fundo) {
        // The picker's status bar shows the folder it opened on, taken from the edit.
        inicial = qobject_cast<TfrmOpenDiretorio *>(static_cast<TFrmFundo &>(fundo).X)->RzStatusBar1->text();
        return 2;
    };
    form->btnAbrir->click();
    EXPECT_EQ(inicial, inst.saida());
    // Leaving the picker without confirming keeps the edit as it was.
    EXPECT_EQ(form->edCaminho->text(), inst.saida()) << "leaving with Sair keeps the folder";
}

TEST_F(TelaGeracaoWidgets, closingKeepsTheDividerAndTheColumns)
{
    abre();
    // Closing saves the divider to PNLERRO under TCEPB_2014 and the grid columns to a .GRD file in
    // the bin folder.
    form->close();
    EXPECT_FALSE(ParametrosTCEPB::le(u"TCEPB_2014"_s, u"PNLERRO"_s).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(inst.pastaBin() + u"PRAVOLT2019_DBGridLog.GRD"_s));
}

TEST_F(TelaGeracaoWidgets, theMainWindowCanOpenTheScreenAndTheEditorSetting)
{
    // The factory holds both screens by name, and each one it creates casts to the expected widget
    // type.
    const FabricaTelas &fabrica = FabricaTelas::Programa();
    ASSERT_TRUE(fabrica.Registrada(u"TfrmGeraArquivoTXT"_s));
    ASSERT_TRUE(fabrica.Registrada(u"TfrmCaminhoNotas"_s));
    EXPECT_NE(qobject_cast<TfrmGeraArquivoTXT *>(fabrica.Cria(u"TfrmGeraArquivoTXT"_s, nullptr).get()), nullptr);
    EXPECT_NE(qobject_cast<QDialog *>(fabrica.Cria(u"TfrmCaminhoNotas"_s, nullptr).get()), nullptr);
}

} // namespace

namespace {

// A rejected row whose ERRO and SOLUÇÃO run far past their columns: both are
// read whole on screen (wrapped rows) and over the mouse (the tip shows all
// of SOLUCAO, which the column cuts at 250 characters).
TEST_F(TelaGeracaoWidgets, theErrorGridShowsLongErrorsAndSolutionsWhole)
{
    abre();
    testsupport::RegistraEscritorTeste(form->modulo(), {1});
    geraMarcoSo(1);
    const QString erro = u"Empenho 2019/000123 da unidade 201045 com fonte de recurso sem código do TCE: "_s
                         + QString(u"a fonte 1001 não tem correspondência na tabela do tribunal; "_s).repeated(3);
    const QString solucao = u"Abra o cadastro de fontes de recurso, "_s
                            + QString(u"informe o código do TCE e gere o mês de novo; "_s).repeated(8) + u"FIM"_s;
    // The solution must pass 250 characters so the column's cut can be seen.
    ASSERT_GT(solucao.size(), 250);
    form->modulo().RegistrarErro(7, u"Empenhos"_s, u"2019/000123"_s, erro.left(256), solucao);

    QTableView *grade = form->DBGridLog;
    const QAbstractItemModel *modelo = grade->model();
    int linha = -1;
    // The logged row is found by the value 7 in column 1; the last match is kept.
    for (int r = 0; r < modelo->rowCount(); ++r)
        if (modelo->index(r, 1).data().toString() == u"7"_s)
            linha = r;
    ASSERT_GE(linha, 0);
    const QModelIndex celulaErro = modelo->index(linha, 4);
    const QModelIndex celulaSolucao = modelo->index(linha, 5);
    EXPECT_EQ(celulaSolucao.data().toString().size(), 250) << "the column keeps the log's 250 characters";
    // The tooltip is the logged error, HTML-escaped and wrapped in <p> so the tip is treated as
    // rich text.
    EXPECT_EQ(celulaErro.data(Qt::ToolTipRole).toString(), u"<p>"_s + erro.left(256).toHtmlEscaped() + u"</p>"_s);
    EXPECT_TRUE(celulaSolucao.data(Qt::ToolTipRole).toString().endsWith(u"gere o mês de novo; FIM</p>"_s));

    // Once the run pauses the rows are measured: the long texts wrap whole.
    const auto alturaPrecisa = [&](const QModelIndex &celula) {
        QStyleOptionViewItem opcao;
        opcao.initFrom(grade->viewport());
        opcao.features |= QStyleOptionViewItem::WrapText;
        opcao.rect = QRect(0, 0, grade->columnWidth(celula.column()), 1); // a valid rect: wrap to the width
        return grade->itemDelegate()->sizeHint(opcao, celula).height();
    };
    const auto cabeInteira = [&] {
        return alturaPrecisa(celulaErro) <= grade->rowHeight(linha)
               && alturaPrecisa(celulaSolucao) <= grade->rowHeight(linha);
    };
    // Row heights are set only after the run pauses, so qWaitFor keeps processing events until
    // both cells fit or the wait times out; on failure the heights are printed.
    EXPECT_TRUE(QTest::qWaitFor(cabeInteira)) << alturaPrecisa(celulaErro) << " " << alturaPrecisa(celulaSolucao)
                                              << " in " << grade->rowHeight(linha);
    // Taller than three lines shows the texts really wrapped and were not cut to one line.
    EXPECT_GT(grade->rowHeight(linha), 3 * grade->fontMetrics().lineSpacing()) << "the long texts take several lines";
    EXPECT_TRUE(grade->wordWrap());
    EXPECT_EQ(form->btnVisualizar->text(), u"Imprimir Erros"_s);
    EXPECT_FALSE(form->btnVisualizar->isHidden());
}

} // namespace
