/*
 * Drives the listing screen of single kinds end to end against a local HTTP server that answers
 * from the fixture folder. The installation and database module live for the whole suite. Each
 * test gets its own server on a loopback port, an environment variable pointing the screen at it,
 * and a scripted interaction that records messages and answers dialogs. A test opens a screen by
 * kind index and date range, clicks the search button, then checks the requests the server logged,
 * the rows in named grids, the module table's record count, the print button and the messages.
 * Later tests cover printing, the layout manager hook, the entry dialog, settings and date entry.
 */
#include "core/dates/TEvDateEdit.h"
#include "core/db/Tdm.h"
#include "core/lookup/TfrmAguardeVista.h"
#include "platform/report/Definition.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PreviewDialog.h"
#include "sagres_query/screens/GerenciadorLayouts.h"
#include "sagres_query/screens/GradesListagem.h"
#include "sagres_query/screens/TFrmConsultaSagres.h"
#include "sagres_query/screens/TFrmSAGRES_Listagem.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/sagres_query/Respostas.h"
#include "tests/support/ScriptedInteraction.h"
#include "tools/sagresstub/ServidorSagres.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Handed to every server these tests build, together with the fixture folder.
const QByteArray token = "7C2A6B90-1F3D-4E85-A9C4-D06B2E5F8317";

/// The demo installation with the database module open (once for the
/// suite), the stand-in on a loopback port the settings point at, and a
/// scripted interaction.
class TelaListagemTest : public ::testing::Test {
protected:
    // Built once for the suite, installation first. Teardown deletes them in the reverse order.
    static void SetUpTestSuite()
    {
        instalacao = new testsupport::InstalacaoComBancos();
        banco = new Tdm();
    }
    static void TearDownTestSuite()
    {
        delete banco;
        delete instalacao;
    }
    void SetUp() override
    {
        // escuta gives the port it bound. Zero means it could not listen, so the test stops before
        // any screen reads the URL.
        ASSERT_NE(servidor.escuta(), 0);
        // The environment variable overrides the INI setting, as the settings test below shows.
        // That is how each screen finds this test's server.
        qputenv("PRAVOLT_SAGRES_URL", servidor.urlBase().toLatin1());
    }
    // Unset so the next test, and the settings test's second read, do not see this port.
    void TearDown() override { qunsetenv("PRAVOLT_SAGRES_URL"); }

    // Opens the kind at the given index; at() throws on an out-of-range index. The default January
    // 2019 range spans 30 days, which the period check accepts. Dates are typed as dd/mm/yyyy
    // text.
    std::unique_ptr<TFrmSAGRES_Listagem> abre(int indice, const QString &inicio = u"01/01/2019"_s,
                                              const QString &fim = u"31/01/2019"_s)
    {
        auto tela = std::make_unique<TFrmSAGRES_Listagem>(TiposListagem().at(std::size_t(indice)));
        tela->EdDtIni->setDateText(inicio);
        tela->EdDtFim->setDateText(fim);
        return tela;
    }
    // Returns -1 when the grid is absent or has no model, which keeps that case apart from an
    // empty grid's 0.
    static int linhas(TFrmSAGRES_Listagem &tela, const QString &grade)
    {
        QTableView *vista = tela.Grades->grade(grade);
        return vista && vista->model() ? vista->model()->rowCount() : -1;
    }

    static inline testsupport::InstalacaoComBancos *instalacao = nullptr;
    static inline Tdm *banco = nullptr;
    // A new server per test, so its request log and any fault or fixed reply start clear.
    ServidorSagres servidor{testsupport::pastaRespostas(), token};
    testsupport::ScriptedInteraction interacao;
};

} // namespace

// Kind 9 fills its unit combo from the managing units, two entries with the first selected. Its
// print button starts disabled, while kind 2's starts enabled.
TEST_F(TelaListagemTest, unitListComesFromTheManagingUnits)
{
    auto tela = abre(9);
    ASSERT_EQ(tela->CbUnidGe->count(), 2);
    EXPECT_EQ(tela->CbUnidGe->currentIndex(), 0);
    EXPECT_EQ(tela->CbUnidGe->itemText(0), u"201045 - PREFEITURA MUNICIPAL DE AÇUDE NOVO"_s);
    EXPECT_EQ(tela->objectName(), u"TFrmSAGRES_Empenhos"_s);
    EXPECT_FALSE(tela->BtnImprimir->isEnabled());
    EXPECT_TRUE(abre(2)->BtnImprimir->isEnabled());
}

TEST_F(TelaListagemTest, searchFillsMainAndNestedGridsAndRemovesTheWaitWindow)
{
    auto tela = abre(9);
    tela->BTNPROCURAR->click();
    EXPECT_TRUE(interacao.messages.empty()) << interacao.lastText().toStdString();
    // One click sends exactly one request. The dd/mm/yyyy texts reach the query as yyyy-mm-dd
    // beside the unit code taken from the combo's first entry.
    ASSERT_EQ(servidor.pedidos().size(), 1u);
    EXPECT_EQ(servidor.pedidos()[0].alvo,
              "/api/v1/empenhos?codUnidadeGestora=201045&dataMinima=2019-01-01&dataMaxima=2019-01-31");
    EXPECT_EQ(linhas(*tela, u"GridEmp"_s), 3);
    EXPECT_EQ(linhas(*tela, u"GridDotac"_s), 1);
    EXPECT_EQ(linhas(*tela, u"GridLicit"_s), 1);
    EXPECT_TRUE(tela->BtnImprimir->isEnabled());
    // The wait window is gone once the search ends.
    EXPECT_TRUE(frmAguardeVista.isNull());

    QAbstractItemModel *modelo = tela->Grades->grade(u"GridEmp"_s)->model();
    // Rows alternate colours: the first row is light grey and the second white.
    EXPECT_EQ(modelo->data(modelo->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0xDC, 0xDC, 0xDC));
    EXPECT_EQ(modelo->data(modelo->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), u"Unid. Gestora"_s);
}

TEST_F(TelaListagemTest, accumulatingAndReplacingKinds)
{
    // Kind 9 accumulates, so two searches of three fixture rows give 6. Kind 7 replaces its table
    // and stays at 3.
    for (const auto &[indice, esperado] : std::vector<std::pair<int, int>>{{9, 6}, {7, 3}}) {
        auto tela = abre(indice);
        tela->BTNPROCURAR->click();
        tela->BTNPROCURAR->click();
        EXPECT_EQ(tela->Modulo().CDS.recordCount(), esperado) << indice;
    }
}

TEST_F(TelaListagemTest, emptyReplyDisablesPrinting)
{
    auto tela = abre(2);
    // An empty JSON array with status 200 is a valid, empty result: no warning, zero records and
    // printing turned off.
    servidor.respostaFixa = qMakePair(200, QByteArray("[]"));
    tela->BTNPROCURAR->click();
    EXPECT_TRUE(interacao.messages.empty());
    EXPECT_EQ(tela->Modulo().CDS.recordCount(), 0);
    EXPECT_FALSE(tela->BtnImprimir->isEnabled());
}

TEST_F(TelaListagemTest, badRepliesWarnAndKeepWhatTheTableHeld)
{
    // Each case pairs a name, how to break the server, and a fragment the warning must contain. An
    // object reply and a 500 both end up as "not a list". A non-numeric "numero" in the third row
    // is reported as "Linha 3".
    struct Falha {
        const char *nome;
        std::function<void(ServidorSagres &)> prepara;
        QString trecho;
    };
    const std::vector<Falha> falhas = {
        {"object", [](ServidorSagres &s) { s.respostaFixa = qMakePair(200, QByteArray("{}")); }, u"não é uma lista"_s},
        {"bad json", [](ServidorSagres &s) { s.falha = ServidorSagres::Falha::JsonInvalido; }, u"JSON válido"_s},
        {"500", [](ServidorSagres &s) { s.falha = ServidorSagres::Falha::Erro500; }, u"não é uma lista"_s},
        {"bad row",
         [](ServidorSagres &s) {
             s.respostaFixa = qMakePair(200, QByteArray(R"([{"numero":1},{"numero":2},{"numero":"x"}])"));
         },
         u"Linha 3"_s},
    };
    for (const int indice : {9, 7}) {
        for (const Falha &falha : falhas) {
            ServidorSagres limpo(testsupport::pastaRespostas(), token);
            // The shared server is reset before each case, so the first search loads the three
            // fixture rows cleanly.
            servidor.falha = ServidorSagres::Falha::Nenhuma;
            servidor.respostaFixa.reset();
            auto tela = abre(indice);
            tela->BTNPROCURAR->click();
            ASSERT_EQ(tela->Modulo().CDS.recordCount(), 3);
            // The fault is applied only after a good load. The second search can then show that a
            // failed search leaves the three rows and printing as they were.
            falha.prepara(servidor);
            interacao.messages.clear();
            tela->BTNPROCURAR->click();
            ASSERT_EQ(interacao.messages.size(), 1u) << falha.nome;
            EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Warning);
            EXPECT_TRUE(interacao.lastText().startsWith(u" O seguinte erro ocorreu: "_s)) << falha.nome;
            EXPECT_TRUE(interacao.lastText().contains(falha.trecho)) << interacao.lastText().toStdString();
            EXPECT_EQ(tela->Modulo().CDS.recordCount(), 3) << falha.nome;
            EXPECT_TRUE(tela->BtnImprimir->isEnabled());
            // Kind 9 shows its rows in GridEmp. The other kind has no such grid and uses DBGrid1.
            EXPECT_EQ(linhas(*tela, tela->Grades->grade(u"GridEmp"_s) ? u"GridEmp"_s : u"DBGrid1"_s), 3);
        }
    }
}

TEST_F(TelaListagemTest, silentServerAndClosedPortWarnAndTheWaitWindowGoes)
{
    auto tela = abre(7);
    // A 200 ms limit against a slow server forces the time-out message without a long wait.
    tela->Modulo().TempoLimiteMs = 200;
    servidor.falha = ServidorSagres::Falha::Lenta;
    tela->BTNPROCURAR->click();
    EXPECT_EQ(interacao.lastText(), u" O seguinte erro ocorreu: O servidor do Tribunal não respondeu a tempo."_s);
    EXPECT_TRUE(frmAguardeVista.isNull());

    // Lets the system pick a free loopback port and notes it. Closing the listener then leaves a
    // port that refuses connections.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    tela->Modulo().Servico.urlBase = u"http://127.0.0.1:%1"_s.arg(livre.serverPort());
    livre.close();
    tela->BTNPROCURAR->click();
    EXPECT_TRUE(interacao.lastText().startsWith(u" O seguinte erro ocorreu: Não foi possível conectar"_s));
    EXPECT_EQ(interacao.messages.back().kind, ui::MessageKind::Warning);
    EXPECT_TRUE(frmAguardeVista.isNull());
    EXPECT_FALSE(tela->BtnImprimir->isEnabled());
}

// Kind 6 is the one kind that does not catch request errors. A plain http address makes the
// request fail with a message naming https. That message comes from the application handler, not
// the screen's warning, and the wait window still goes.
TEST_F(TelaListagemTest, restosEstornosPagamentosLetsRequestErrorsReachTheApplicationHandler)
{
    auto tela = abre(6);
    tela->Modulo().Servico.urlBase = u"http://sagres.example.gov.br"_s;
    tela->BTNPROCURAR->click();
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_NE(interacao.messages[0].kind, ui::MessageKind::Warning);
    EXPECT_FALSE(interacao.lastText().startsWith(u" O seguinte erro ocorreu"_s));
    EXPECT_TRUE(interacao.lastText().contains(u"https"_s));
    EXPECT_TRUE(frmAguardeVista.isNull());
}

TEST_F(TelaListagemTest, missingInputsWarnFocusAndSendNothing)
{
    struct Caso {
        int indice;
        bool semUnidade;
        QString inicio, fim, mensagem, foco;
    };
    const QString vazia = u"00/00/0000"_s;
    // "00/00/0000" is an empty date. On kind 9 the unit check is skipped, so clearing the unit
    // still ends at the start-date warning, while on kind 7 it gives the unit warning. Each
    // warning moves focus to the widget named.
    const std::vector<Caso> casos = {
        {7, true, u"01/01/2019"_s, u"31/01/2019"_s, u"Atenção! Informar Unidade Gestora!"_s, u"CbUnidGe"_s},
        {9, true, vazia, u"31/01/2019"_s, u"Atenção! Informar data inicial!"_s, u"EdDtIni"_s},
        {7, false, vazia, u"31/01/2019"_s, u"Atenção! Informar data inicial!"_s, u"EdDtIni"_s},
        {7, false, u"01/01/2019"_s, vazia, u"Atenção! Informar data Final!"_s, u"EdDtFim"_s},
    };
    for (const Caso &caso : casos) {
        auto tela = abre(caso.indice, caso.inicio, caso.fim);
        if (caso.semUnidade)
            tela->CbUnidGe->setCurrentIndex(-1);
        interacao.messages.clear();
        tela->BTNPROCURAR->click();
        ASSERT_EQ(interacao.messages.size(), 1u) << caso.mensagem.toStdString();
        EXPECT_EQ(interacao.lastText(), caso.mensagem);
        ASSERT_NE(tela->focusWidget(), nullptr);
        EXPECT_EQ(tela->focusWidget()->objectName(), caso.foco);
    }
    // No case reaches the server: every one stops at the input checks.
    EXPECT_TRUE(servidor.pedidos().empty());
}

TEST_F(TelaListagemTest, periodCheckOnLeavingTheDates)
{
    // Sends the focus-out directly and runs pending events, so the screen's check on leaving a
    // date runs even without real focus changes.
    const auto sai = [](QWidget *edit) {
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(edit, &saida);
        QCoreApplication::processEvents();
    };
    // 1 March to 1 April spans 31 days, over the limit: a warning, and the end date is cleared.
    auto tela = abre(7, u"01/03/2019"_s, u"01/04/2019"_s);
    tela->show();
    sai(tela->EdDtFim);
    EXPECT_EQ(interacao.lastText(), u"O Período não pode ser superior a 31 dias!"_s);
    EXPECT_TRUE(tela->EdDtFim->DateValue().isNull());

    // On leaving the start date, only kind 12 checks the period. Kind 13 lets the same three-month
    // range pass untouched.
    for (const auto &[indice, recusa] : std::vector<std::pair<int, bool>>{{13, false}, {12, true}}) {
        interacao.messages.clear();
        auto outra = abre(indice, u"01/01/2019"_s, u"01/04/2019"_s);
        outra->show();
        sai(outra->EdDtIni);
        EXPECT_EQ(interacao.messages.size(), recusa ? 1u : 0u) << indice;
        EXPECT_EQ(outra->EdDtFim->DateValue().isNull(), recusa) << indice;
    }
}

// Kind 3 alone has a send type, with "Diário" first. Choosing index 1 changes the query's last
// parameter to mensal. The second search leaves 3 records, not 6.
TEST_F(TelaListagemTest, deliveriesSendTheChosenSendType)
{
    auto tela = abre(3);
    ASSERT_NE(tela->CbTipoEnvio, nullptr);
    EXPECT_EQ(tela->CbTipoEnvio->currentText(), u"Diário"_s);
    tela->BTNPROCURAR->click();
    tela->CbTipoEnvio->setCurrentIndex(1);
    tela->BTNPROCURAR->click();
    ASSERT_EQ(servidor.pedidos().size(), 2u);
    EXPECT_TRUE(servidor.pedidos()[0].alvo.endsWith("&tipoEnvio=diario"));
    EXPECT_TRUE(servidor.pedidos()[1].alvo.endsWith("&tipoEnvio=mensal"));
    EXPECT_EQ(tela->Modulo().CDS.recordCount(), 3);
    EXPECT_EQ(linhas(*tela, u"GridArqEnviados"_s), 2);
}

// Clicking a title twice keeps ascending order rather than toggling, and the current record
// returns to the first.
TEST_F(TelaListagemTest, titleClickOrdersThatGridsTableAscending)
{
    auto tela = abre(9);
    tela->BTNPROCURAR->click();
    QTableView *grade = tela->Grades->grade(u"GridEmp"_s);
    // Column 3 of GridEmp shows the numero field.
    const int coluna = 3; // numero
    for (int clique = 0; clique < 2; ++clique) {
        emit grade->horizontalHeader()->sectionClicked(coluna);
        EXPECT_EQ(tela->Modulo().CDS.indexFieldNames(), u"numero"_s);
        EXPECT_EQ(tela->Modulo().CDS.recNo(), 1);
    }
}

TEST_F(TelaListagemTest, printingPreviewsTheListingWithHeaderAndRunningSum)
{
    auto tela = abre(7);
    QByteArray muitas = "[";
    // 150 rows of 10.01 add up to 1501.50, printed as "1.501,50". That running sum must appear on
    // the last page and not on the first.
    for (int i = 1; i <= 150; ++i)
        muitas += (i > 1 ? "," : "") + QByteArray(R"({"codUnidadeGestora":"201045","numero":)") + QByteArray::number(i)
                  + R"(,"valor":10.01})";
    servidor.respostaFixa = qMakePair(200, muitas + "]");
    tela->BTNPROCURAR->click();
    report::Document documento;
    // Keeps the preview's document and returns 2 to close the dialog.
    interacao.onDialog = [&](QDialog &dialogo) {
        if (auto *previa = qobject_cast<report::PreviewDialog *>(&dialogo))
            documento = previa->document();
        return 2;
    };
    tela->BtnImprimir->click();
    ASSERT_GE(documento.pageCount(), 2);
    const QStringList primeira = documento.pageTexts(0);
    EXPECT_TRUE(primeira.contains(u"LISTAGEM DE ESTORNOS"_s));
    EXPECT_TRUE(primeira.contains(u"pag 01"_s));
    EXPECT_TRUE(primeira.filter(u"AÇUDE NOVO"_s).size() > 0) << primeira.join(u'|').toStdString();
    const QStringList ultima = documento.pageTexts(documento.pageCount() - 1);
    EXPECT_TRUE(ultima.contains(u"1.501,50"_s)) << ultima.join(u'|').toStdString();
    EXPECT_FALSE(primeira.contains(u"1.501,50"_s));
}

TEST_F(TelaListagemTest, layoutButtonWithoutManagerTellsTheUserAndWithOneShowsNoRows)
{
    auto tela = abre(7);
    tela->BTNPROCURAR->click();
    // With no manager registered, the layout button only informs the user.
    tela->BitLayoutMail->click();
    EXPECT_TRUE(interacao.lastText().contains(u"gerenciador de layouts"_s));
    EXPECT_EQ(interacao.messages.back().kind, ui::MessageKind::Information);

    int linhasVistas = -1;
    // While the manager runs, the table is seen empty: 0 rows. After it returns, the three rows
    // are back and the edited title is kept in RELATORIO.
    DefineGerenciador([&](QWidget *, const QString &nome, const report::Definition &, report::Definition &editado) {
        EXPECT_EQ(nome, u"TFrmSAGRES_Estornos"_s);
        linhasVistas = tela->Modulo().CDS.recordCount();
        editado.title = u"OUTRO LAYOUT"_s;
    });
    tela->BitLayoutMail->click();
    // Unregisters the manager so later tests see none.
    DefineGerenciador(nullptr);
    EXPECT_EQ(linhasVistas, 0);
    EXPECT_EQ(tela->Modulo().CDS.recordCount(), 3);
    EXPECT_EQ(tela->RELATORIO.title, u"OUTRO LAYOUT"_s);
}

// Each click on item 9 builds a new listing and shows it modally. Its table is inactive on opening
// both times, even after the first one searched.
TEST_F(TelaListagemTest, entryDialogShowsAFreshListingModallyEachTime)
{
    TFrmConsultaSagres dialogo;
    int vazias = 0;
    interacao.onDialog = [&](QDialog &listagem) {
        auto *tela = qobject_cast<TFrmSAGRES_Listagem *>(&listagem);
        vazias += tela && !tela->Modulo().CDS.isActive() ? 1 : 0;
        if (tela)
            tela->BTNPROCURAR->click();
        return 2;
    };
    dialogo.Itens[9]->click();
    dialogo.Itens[9]->click();
    EXPECT_EQ(interacao.dialogsShown, (std::vector<QString>{u"TFrmSAGRES_Empenhos"_s, u"TFrmSAGRES_Empenhos"_s}));
    EXPECT_EQ(vazias, 2);
}

// Pictures of the screens for a look by eye: written only when
// PRAVOLT_CAPTURAS names a folder (the test then also writes a printed PDF).
TEST_F(TelaListagemTest, capturesOfTheScreensWhenAsked)
{
    const QString pasta = qEnvironmentVariable("PRAVOLT_CAPTURAS");
    // Skipped unless the variable names a folder, so ordinary runs write nothing.
    if (pasta.isEmpty())
        GTEST_SKIP() << "PRAVOLT_CAPTURAS not set";
    TFrmConsultaSagres dialogo;
    dialogo.show();
    // The yellow background marks the chosen item in the picture.
    dialogo.Itens[9]->setStyleSheet(u"QRadioButton { background-color: #FFFF00; }"_s);
    EXPECT_TRUE(dialogo.grab().save(pasta + u"/consulta.png"_s));
    for (const int indice : {9, 3, 2, 0}) {
        auto tela = abre(indice);
        tela->show();
        tela->BTNPROCURAR->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(tela->grab().save(pasta + u"/listagem%1.png"_s.arg(indice)));
        // For kind 0 the test also prints, writing the preview's document to a PDF.
        if (indice == 0) {
            interacao.onDialog = [&](QDialog &dialogo) {
                if (auto *previa = qobject_cast<report::PreviewDialog *>(&dialogo))
                    report::PdfWriter::write(previa->document(), pasta + u"/listagem0.pdf"_s);
                return 2;
            };
            tela->BtnImprimir->click();
        }
    }
}

TEST_F(TelaListagemTest, serviceSettingsComeFromTheModulesIniUnlessTheEnvironmentSaysOtherwise)
{
    // With the environment variable still set, its URL wins. After unsetting it, both URL and
    // token come from the INI's SAGRES_WEB section. The file is removed before checking, so later
    // tests do not read it.
    const QString ini = instalacao->pasta(u"KOVA_8/ARQ2019/TCEPBPARAM.INI"_s);
    testsupport::InstalacaoKova::escreve(ini, "[SAGRES_WEB]\r\nURL_BASE=http://127.0.0.1:7\r\nTOKEN=do-ini\r\n");
    const ConfiguracaoServico comAmbiente = ConfiguracaoServico::le();
    qunsetenv("PRAVOLT_SAGRES_URL");
    const ConfiguracaoServico doIni = ConfiguracaoServico::le();
    QFile::remove(ini);
    EXPECT_EQ(comAmbiente.urlBase, servidor.urlBase());
    EXPECT_EQ(doIni.urlBase, u"http://127.0.0.1:7"_s);
    EXPECT_EQ(doIni.token, u"do-ini"_s);
}

// "Listar" without a start date warns and gives the date its focus; a click
// in the date and the date typed then fill it, wherever the click lands.
TEST_F(TelaListagemTest, aStartDateTypedAfterTheWarningLands)
{
    // Clicks near the right end, the middle and the left end of the date box.
    for (const double onde : {0.9, 0.5, 0.1}) {
        auto tela = abre(7, u"00/00/0000"_s);
        tela->show();
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        interacao.messages.clear();
        QTest::mouseClick(tela->BTNPROCURAR, Qt::LeftButton);
        ASSERT_EQ(interacao.lastText(), u"Atenção! Informar data inicial!"_s);
        ASSERT_EQ(tela->focusWidget(), tela->EdDtIni);
        // After the warning the whole masked text is selected, so typing replaces it.
        EXPECT_EQ(tela->EdDtIni->selectedText(), tela->EdDtIni->displayText()) << "the mask selected";

        TEvDateEdit *data = tela->EdDtIni;
        QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(int(data->width() * onde), data->height() / 2));
        // Eight digits fill the mask whatever the click position, giving 1 March 2019.
        QTest::keyClicks(data, u"01032019"_s);
        EXPECT_EQ(data->DateValue(), QDate(2019, 3, 1)) << onde << ": " << data->text().toStdString();
    }
    EXPECT_TRUE(servidor.pedidos().empty());
}
