/*
 * Checks the main window TFrmPrincipalPB2019 built through cria: its navigation groups, buttons,
 * status panels, caption and menus, and how Executa runs each named control's command. Commands
 * open their screen from the FabricaTelas given. MDI screens open as one maximized child at a
 * time, and modal ones are freed after use, some shown over a TFrmFundo background. A command
 * stays off when no screen is registered for it, while a child edits, and it refuses during a
 * generation. The fixture's onDialog does not run modal screens but records in mostradas how each
 * looked, so tests read the title, visible tabs and background once Executa returns.
 */
#include "core/errors/Aplicacao.h"
#include "core/app/ComandosPrincipal.h"
#include "core/app/FabricaTelas.h"
#include "core/forms/Modos.h"
#include "core/forms/TFrmFundo.h"
#include "core/app/TFrmPrincipalPB2019.h"
#include "core/errors/TfrmAppException.h"
#include "core/helpers/Utilitarios.h"
#include "tests/core/support/InstalacaoKova.h"
#include "tests/support/ScriptedInteraction.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QCloseEvent>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

#include <gtest/gtest.h>
#include <cmath>

namespace {

/// Every screen of the command table, faked: MDI screens are plain widgets,
/// the others dialogs; TFM9 carries the title panel and the five sheets.
FabricaTelas fabricaCompleta()
{
    // Registers a fake for each command's target from ComandosPrincipal; kinds of Abertura other
    // than the three below get no screen and stay unregistered.
    FabricaTelas fabrica;
    for (const ComandoPrincipal &comando : ComandosPrincipal()) {
        if (comando.abertura == Abertura::FilhaMDI) {
            // The name is captured by value, so each fake names itself after its own command's
            // target.
            fabrica.Registra(comando.alvo, [nome = comando.alvo](QWidget *) {
                // Given no parent; the tests later find it as the widget of an MDI subwindow.
                auto *tela = new QWidget;
                tela->setObjectName(nome);
                return tela;
            });
        } else if (comando.abertura == Abertura::ModalComFundo || comando.abertura == Abertura::Modal) {
            fabrica.Registra(comando.alvo, [nome = comando.alvo](QWidget *principal) {
                // Parented to the main window, so finding no QDialog child afterwards shows the
                // window deleted each one after use.
                auto *tela = new QDialog(principal);
                tela->setObjectName(nome);
                if (nome == QLatin1String("TFM9")) {
                    new QLabel(QStringLiteral("?"), tela);
                    // The label is the dialog's only QLabel, so findChild returns the one just
                    // made.
                    tela->findChild<QLabel *>()->setObjectName(QStringLiteral("pNome"));
                    auto *folhas = new QTabWidget(tela);
                    // Five pages named after the tabs; the tests expect every one but one hidden
                    // when TFM9 is shown.
                    for (const char *aba : {"tConta", "tReceita", "tDespesa", "tabOrcamentaria", "tabDeducao"}) {
                        auto *pagina = new QWidget;
                        pagina->setObjectName(QLatin1String(aba));
                        folhas->addTab(pagina, QLatin1String(aba));
                    }
                }
                return tela;
            });
        }
    }
    return fabrica;
}

/// What a modal screen looked like while it was shown.
struct Mostrada {
    QString tela;
    // Whether a background frame, FrmFundo(1), existed while the screen was shown.
    bool sobreFundo;
    QString titulo;
    // Object names of the tabs left visible, in tab order.
    QStringList abasVisiveis;
    QString abaAtual;
};

class PrincipalTest : public testing::Test {
protected:
    void SetUp() override
    {
        EsqueceTerminoPedido();
        interacao.onDialog = [this](QDialog &d) {
            // TFrmFundo itself runs for real; every other dialog is recorded and answered 1
            // without being run, so Executa returns at once.
            if (qobject_cast<TFrmFundo *>(&d))
                return d.exec();
            // Read while the dialog is up; a later FrmFundo(1) of nullptr then shows the
            // background went away.
            Mostrada m{d.objectName(), FrmFundo(1) != nullptr, {}, {}, {}};
            if (auto *titulo = d.findChild<QLabel *>(QStringLiteral("pNome")))
                m.titulo = titulo->text();
            if (auto *folhas = d.findChild<QTabWidget *>()) {
                for (int i = 0; i < folhas->count(); ++i) {
                    if (folhas->isTabVisible(i))
                        m.abasVisiveis << folhas->widget(i)->objectName();
                }
                // Relies on a current page existing, as the TFM9 fake always has five.
                m.abaAtual = folhas->currentWidget()->objectName();
            }
            mostradas.push_back(m);
            return 1;
        };
    }
    void TearDown() override { EsqueceTerminoPedido(); }

    std::unique_ptr<TFrmPrincipalPB2019> cria(FabricaTelas &fabrica)
    {
        DependenciasPrincipal d;
        d.fabrica = &fabrica;
        // Counts destructions so a test can check that aoDestruir runs exactly once; criaModulos
        // does nothing.
        d.aoDestruir = [this] { ++destruicoes; };
        d.criaModulos = [] {};
        return std::make_unique<TFrmPrincipalPB2019>(std::move(d));
    }

    testsupport::InstalacaoKova instalacao;
    testsupport::ScriptedInteraction interacao;
    std::vector<Mostrada> mostradas;
    int destruicoes = 0;
};

// Flattens a menu for comparison: separators become "-" and hidden actions gain " [oculto]", so
// one list checks order, separators and visibility together.
QStringList itensDe(const QMenu *menu)
{
    QStringList itens;
    for (const QAction *acao : menu->actions())
        itens << (acao->isSeparator() ? QStringLiteral("-") : acao->text() + (acao->isVisible() ? "" : " [oculto]"));
    return itens;
}

TEST_F(PrincipalTest, gruposBotoesEDicasDaBarraDeNavegacao)
{
    FabricaTelas fabrica;
    auto janela = cria(fabrica);
    // Found by object name, so the lookups below depend on the QToolBox keeping it.
    auto *grupos = janela->findChild<QToolBox *>(QStringLiteral("RzGroupBar1"));
    ASSERT_NE(grupos, nullptr);
    QStringList legendas;
    for (int i = 0; i < grupos->count(); ++i)
        legendas << grupos->itemText(i);
    EXPECT_EQ(legendas, (QStringList{"SAGRES - PB", "Relacionamentos", "Cadastros", u"Utilitários"_qs, "MUNICIPAL"}));

    struct Botao {
        const char *nome;
        int grupo;
        QString legenda;
        QString dica;
    };
    // Captions are compared with their padding spaces; grupo is the QToolBox page index, so
    // spAnexo must sit on page 4, MUNICIPAL.
    const Botao botoes[] = {
        {"spSAGRES", 0, " Gerar Arquivos          ", "Gerar Arquivos para o SAGRES"},
        {"spTabelasSAGRES", 1, "Relacionamentos SAGRES", ""},
        {"spOrdenadores", 2, "Ordenadores por Unidade", ""},
        {"SpeedButton3", 2, u"Código Agrup. Folha"_qs, ""},
        {"spXML", 3, u" Utilitários SAGRES"_qs, ""},
        {"spAnexo", 4, u" Relatórios                  "_qs, u"Impressão dos Anexos"_qs},
        {"SpeedButton2", 4, " Rel.   Adicionais ", u"Relatórios Adicionais"_qs},
        {"BtnConsultaSAGRES", 4, "Consulta SAGRES", u"Relatórios Adicionais"_qs},
    };
    for (const Botao &b : botoes) {
        auto *botao = grupos->widget(b.grupo)->findChild<QToolButton *>(QLatin1String(b.nome));
        ASSERT_NE(botao, nullptr) << b.nome;
        EXPECT_EQ(botao->text(), b.legenda) << b.nome;
        EXPECT_EQ(botao->toolTip(), b.dica) << b.nome;
        EXPECT_EQ(botao->cursor().shape(), Qt::PointingHandCursor) << b.nome;
        // Each listed button carries the tag property 99.
        EXPECT_EQ(botao->property("tag").toInt(), 99) << b.nome;
    }
    auto *ajuda = janela->findChild<QToolButton *>(QStringLiteral("BitHelp"));
    ASSERT_NE(ajuda, nullptr);
    EXPECT_EQ(ajuda->text(), QStringLiteral("Arquivo de Help"));
    EXPECT_EQ(ajuda->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));
    EXPECT_EQ(janela->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->text(), QStringLiteral("Sair"));
    // isVisibleTo, since this window is never shown; the label starts hidden and the annex screen
    // later reveals it.
    EXPECT_FALSE(janela->lblResolucao()->isVisibleTo(janela.get()));
    EXPECT_EQ(janela->lblResolucao()->text(), QStringLiteral(u"Resolução nº 1.605/2007"));
}

TEST_F(PrincipalTest, paineisDaBarraDeStatus)
{
    FabricaTelas fabrica;
    auto janela = cria(fabrica);
    // Fixed widths of the four status panels, left to right.
    const int larguras[] = {108, 360, 110, 40};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(janela->painelStatus(i)->width(), larguras[i]);
    EXPECT_EQ(janela->painelStatus(0)->text(), QString());
    // Checked against both VersaoExe and the build's PRAVOLT_VERSION, so the two cannot drift
    // apart.
    EXPECT_EQ(janela->painelStatus(2)->text(), QStringLiteral(u"Versão : ") + VersaoExe());
    EXPECT_EQ(janela->painelStatus(2)->text(), QStringLiteral(u"Versão : " PRAVOLT_VERSION));
    EXPECT_EQ(janela->painelStatus(3)->text(), QStringLiteral(u"Usuário: "));
}

TEST_F(PrincipalTest, legendaComADataDoExecutavelQuandoEleExiste)
{
    FabricaTelas fabrica;
    // With no executable file in the bin folder, the caption is empty.
    EXPECT_EQ(cria(fabrica)->windowTitle(), QString());
    // Writing the file makes the next window's caption carry today's date, the day the file was
    // written, followed by the version.
    instalacao.escreve(instalacao.pastaBin() + "pravolt2019", "x");
    const QString legenda = cria(fabrica)->windowTitle();
    EXPECT_TRUE(legenda.startsWith(QStringLiteral("KOVA 8.0 - MODULO TCE-PB - Atualizado dia "))) << legenda.toStdString();
    EXPECT_TRUE(legenda.endsWith(QStringLiteral(u"   Versão : ") + VersaoExe())) << legenda.toStdString();
    EXPECT_TRUE(legenda.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
}

TEST_F(PrincipalTest, itensDosMenusEmOrdemComSeparadoresEOItemOculto)
{
    FabricaTelas fabrica;
    auto janela = cria(fabrica);
    // Item 5 appears twice: the hidden one first, then the visible deduction one.
    EXPECT_EQ(itensDe(janela->menu(popRelacionameto)),
              (QStringList{
                  u"1 - Relacionamento das Entidades Contábeis (KOVA - SAGRES)"_qs, "-",
                  u"2 - Relacionamento das Unidades Orçamentárias (KOVA - SAGRES)"_qs, "-",
                  u"3 - Relacionamento dos Vinculos de Aplicação"_qs, "4 - Relacionamento dos SubElementos de Despesa",
                  "-", u"5 -(OCULTADO) Relacionamento Receita Orçamentária [oculto]"_qs,
                  u"5 - Relacionamento das Receitas de Dedução"_qs, "-", "6 - Relacionamento Receita Extra",
                  "7 - Relacionamento Despesa Extra", "-",
                  u"8 - Relacionamento Objetivo do Milênio / Programas do PPA"_qs}));
    EXPECT_EQ(itensDe(janela->menu(popUtil)),
              (QStringList{u"Acertar Informações Gerais para Exportação"_qs, "-",
                           u"Configuração das Contas Correntes"_qs, "-",
                           "Caminho do Editor de Texto (Bloco de Notas)", "-", "Destravar Registros"}));
}

TEST_F(PrincipalTest, comandoSemTelaRegistradaFicaDesabilitado)
{
    FabricaTelas fabrica;
    // Only SpeedButton3's screen exists, so of the commands that open screens it alone is enabled.
    fabrica.Registra(QStringLiteral("TFrmTipoFolha"), [](QWidget *) { return new QDialog; });
    auto janela = cria(fabrica);
    EXPECT_TRUE(janela->comandoHabilitado(QStringLiteral("SpeedButton3")));
    for (const char *desligado : {"spSAGRES", "spOrdenadores", "spAnexo", "SpeedButton2", "BtnConsultaSAGRES",
                                  "mnRelacionamento1", "mnUtil4"})
        EXPECT_FALSE(janela->comandoHabilitado(QLatin1String(desligado))) << desligado;
    // Menu buttons, help and exit open no registered screen and stay enabled.
    for (const char *ligado : {"spTabelasSAGRES", "spXML", "BitHelp", "SpeedButton1"})
        EXPECT_TRUE(janela->comandoHabilitado(QLatin1String(ligado))) << ligado;
    // A disabled command run by name shows nothing.
    janela->Executa(QStringLiteral("spOrdenadores"));
    EXPECT_TRUE(interacao.dialogsShown.empty());
}

TEST_F(PrincipalTest, cadaComandoAbreSuaTelaDoSeuJeito)
{
    FabricaTelas fabrica = fabricaCompleta();
    auto janela = cria(fabrica);
    struct Caso {
        const char *controle;
        const char *tela;
        bool sobreFundo;
    };
    // Only BtnConsultaSAGRES shows without a background.
    const Caso modais[] = {
        {"spOrdenadores", "TFrmAgPoliticoOrdenador", true}, {"SpeedButton3", "TFrmTipoFolha", true},
        {"SpeedButton2", "TFrmRelatoriosAdicionais", true}, {"BtnConsultaSAGRES", "TFrmConsultaSagres", false},
        {"mnRelacionamento1", "TFSagreEntidade", true},      {"mnRelacionamento2", "TFSagresUnidade", true},
        {"mnRelacionamento3", "TFrmRelacionarFonte", true},  {"mnRelacionamento4", "TFrmRelacionarCATEC", true},
        {"mnRelacionamento8", "TFrmRelacionarPrograma", true}, {"mnUtil1", "TfrmAcerto", true},
        {"mnUtil2", "TfrmContaCorrentePI", true},           {"mnUtil3", "TfrmCaminhoNotas", true},
        {"mnUtil4", "TDestravarRegistros", true},
    };
    for (const Caso &caso : modais) {
        mostradas.clear();
        janela->Executa(QLatin1String(caso.controle));
        ASSERT_EQ(mostradas.size(), 1u) << caso.controle;
        EXPECT_EQ(mostradas[0].tela, QLatin1String(caso.tela));
        EXPECT_EQ(mostradas[0].sobreFundo, caso.sobreFundo) << caso.controle;
        // The background is gone once each modal command returns.
        EXPECT_EQ(FrmFundo(1), nullptr);
    }
    EXPECT_TRUE(janela->area()->subWindowList().isEmpty());
    // The fakes are QDialogs parented to the window, so finding none left means each was freed.
    EXPECT_TRUE(janela->findChildren<QDialog *>().isEmpty()) << "modal screens are freed after use";

    janela->Executa(QStringLiteral("spSAGRES"));
    ASSERT_EQ(janela->area()->subWindowList().size(), 1);
    QMdiSubWindow *filha = janela->area()->subWindowList().first();
    EXPECT_EQ(filha->widget()->objectName(), QStringLiteral("TfrmGeraArquivoTXT"));
    // spSAGRES is the MDI command here, and its child opens maximized.
    EXPECT_TRUE(filha->isMaximized());
}

TEST_F(PrincipalTest, asQuatroTabelasDoTFM9ComTituloEAba)
{
    FabricaTelas fabrica = fabricaCompleta();
    auto janela = cria(fabrica);
    struct Caso {
        const char *controle;
        QString titulo;
        const char *aba;
        bool sobreFundo;
    };
    // Three commands reuse TFM9, each with its own title and a single visible tab that is also the
    // current one; only the deduction one shows without a background.
    const Caso casos[] = {
        {"mnRelacionamento5", u"   Relacionamento das Receitas de Deduções"_qs, "tabDeducao", false},
        {"mnRelacionamento6", "   Relacionamento da Receita Extra", "tReceita", true},
        {"mnRelacionamento7", "   Relacionamento da Despesa Extra", "tDespesa", true},
    };
    for (const Caso &caso : casos) {
        mostradas.clear();
        janela->Executa(QLatin1String(caso.controle));
        ASSERT_EQ(mostradas.size(), 1u) << caso.controle;
        EXPECT_EQ(mostradas[0].tela, QStringLiteral("TFM9"));
        EXPECT_EQ(mostradas[0].titulo, caso.titulo);
        EXPECT_EQ(mostradas[0].abasVisiveis, QStringList{QLatin1String(caso.aba)});
        EXPECT_EQ(mostradas[0].abaAtual, QLatin1String(caso.aba));
        EXPECT_EQ(mostradas[0].sobreFundo, caso.sobreFundo) << caso.controle;
    }
    // The hidden item cannot be reached.
    mostradas.clear();
    // The hidden menu item's command opens nothing.
    janela->Executa(QStringLiteral("mnRelacionamento5Oculto"));
    EXPECT_TRUE(mostradas.empty());
}

TEST_F(PrincipalTest, botoesDeMenuAbremOMenuLogoAbaixoDoBotao)
{
    FabricaTelas fabrica = fabricaCompleta();
    auto janela = cria(fabrica);
    janela->show();
    for (const auto &[botao, menu] : {std::pair{"spTabelasSAGRES", popRelacionameto}, std::pair{"spXML", popUtil}}) {
        auto *b = qobject_cast<QWidget *>(janela->controle(QLatin1String(botao)));
        QMenu *m = janela->menu(menu);
        janela->Executa(QLatin1String(botao));
        EXPECT_TRUE(m->isVisible()) << botao;
        // The menu sits at the button's x plus 5, on its bottom edge, mapped from button
        // coordinates: a button at x 10 and 30 high gives the global point of (15, 30).
        EXPECT_EQ(m->pos(), b->mapToGlobal(QPoint(b->x() + 5, b->height()))) << botao;
        m->hide();
    }
    // Triggering the menu's action runs its command just as Executa does.
    janela->menu(popUtil)->findChild<QAction *>(QStringLiteral("mnUtil4"))->trigger();
    ASSERT_EQ(mostradas.size(), 1u);
    EXPECT_EQ(mostradas[0].tela, QStringLiteral("TDestravarRegistros"));
}

TEST_F(PrincipalTest, umaFilhaMDIPorVezERotuloDaResolucaoDepoisDosAnexos)
{
    FabricaTelas fabrica = fabricaCompleta();
    auto janela = cria(fabrica);
    janela->show();
    janela->Executa(QStringLiteral("spAnexo"));
    // Opening the annex screen reveals the resolution label.
    EXPECT_TRUE(janela->lblResolucao()->isVisible());
    QPointer<QWidget> anexos = janela->area()->currentSubWindow()->widget();
    janela->Executa(QStringLiteral("spSAGRES"));
    // Deleting closed children is deferred; flushing the queue makes the QPointer null when the
    // annex screen was closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(anexos.isNull()) << "the annex screen closed first";
    ASSERT_EQ(janela->area()->subWindowList().size(), 1);
    EXPECT_EQ(janela->area()->subWindowList().first()->widget()->objectName(), QStringLiteral("TfrmGeraArquivoTXT"));
    // The label stays visible after another child replaces the annex screen.
    EXPECT_TRUE(janela->lblResolucao()->isVisible());
}

/// An MDI screen that refuses to close, as the generation screen does while its run is under way.
class TelaQueFica final : public QWidget {
protected:
    // Ignoring the event keeps the child open, whatever asks it to close.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

// An MDI screen that refuses to close stays the one open: a command of
// another MDI screen opens nothing beside it.
TEST_F(PrincipalTest, umaFilhaQueRecusaFecharContinuaAUnica)
{
    FabricaTelas fabrica = fabricaCompleta();
    fabrica.Registra(QStringLiteral("TfrmGeraArquivoTXT"), [](QWidget *) { return new TelaQueFica; });
    auto janela = cria(fabrica);
    janela->show();
    janela->Executa(QStringLiteral("spSAGRES"));
    QMdiSubWindow *geracao = janela->area()->currentSubWindow();
    // Another MDI command and the same one both leave the refusing child as the only and current
    // one.
    for (const char *comando : {"spAnexo", "spSAGRES"}) {
        janela->Executa(QLatin1String(comando));
        EXPECT_EQ(janela->area()->subWindowList().size(), 1) << comando;
        EXPECT_EQ(janela->area()->currentSubWindow(), geracao) << comando;
    }
}

// While a generation runs the commands that open a screen refuse and say
// why in the status bar; help and the menus' buttons still answer.
TEST_F(PrincipalTest, duranteUmaGeracaoOsComandosQueAbremTelasRecusam)
{
    FabricaTelas fabrica = fabricaCompleta();
    auto janela = cria(fabrica);
    janela->show();
    janela->GeracaoEmAndamento(true);
    for (const char *comando :
         {"spSAGRES", "spAnexo", "spOrdenadores", "BtnConsultaSAGRES", "mnUtil3", "mnRelacionamento1"}) {
        // Cleared before each command, so the message read comes from that command.
        janela->statusBar()->clearMessage();
        janela->Executa(QLatin1String(comando));
        EXPECT_EQ(janela->statusBar()->currentMessage(), QStringLiteral(u"Geração de arquivos em andamento."))
            << comando;
    }
    EXPECT_TRUE(janela->area()->subWindowList().isEmpty());
    EXPECT_TRUE(mostradas.empty());
    janela->statusBar()->clearMessage();
    // A menu button opens no screen and still answers.
    janela->Executa(QStringLiteral("spXML"));
    EXPECT_TRUE(janela->menu(popUtil)->isVisible()) << "a menu opens no screen";
    janela->menu(popUtil)->close();

    // Once the generation ends, commands open screens again.
    janela->GeracaoEmAndamento(false);
    janela->Executa(QStringLiteral("spOrdenadores"));
    EXPECT_EQ(mostradas.size(), 1u);
}

TEST_F(PrincipalTest, sairFechaAFilhaEDepoisEncerraOPrograma)
{
    FabricaTelas fabrica = fabricaCompleta();
    auto janela = cria(fabrica);
    janela->show();
    janela->Executa(QStringLiteral("spSAGRES"));
    // The first Sair only closes the open child.
    janela->Executa(QStringLiteral("SpeedButton1"));
    // Flushes the deferred deletion of the closed child.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela->area()->subWindowList().isEmpty());
    EXPECT_FALSE(TerminoPedido());
    // With no child left, Sair asks the program to end.
    janela->Executa(QStringLiteral("SpeedButton1"));
    EXPECT_TRUE(TerminoPedido());
}

/// The relative luminance of a colour (0 black, 1 white), as contrast
/// ratios are reckoned.
double luminancia(QColor cor)
{
    // Linearises one channel in 0..1: small values scale linearly, larger ones follow a 2.4 power;
    // 0 gives 0 and 1 gives 1.
    const auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // A weighted sum of the three channels: white gives 1 and black gives 0.
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

// The glyph above "Sair" is ink of the word's white on the banner's black:
// its strokes reach the contrast of the word's own letters.
TEST_F(PrincipalTest, oGlifoDeSairSeLeNoPretoComoSuaPalavra)
{
    FabricaTelas fabrica = fabricaCompleta();
    auto janela = cria(fabrica);
    janela->show();
    auto *sair = janela->findChild<QToolButton *>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(sair, nullptr);
    // Grabs only the button's rectangle from the shown window.
    const QImage botao = janela->grab(QRect(sair->mapTo(janela.get(), QPoint(0, 0)), sair->size())).toImage();
    // Rows above the text's height plus 4 pixels belong to the glyph: a 60-pixel button with a
    // 15-pixel font splits at row 41.
    const int palavra = botao.height() - sair->fontMetrics().height() - 4; // the word's top
    // Contrast against black: white gives (1 + 0.05) / 0.05 = 21, and black gives 1.
    const auto contraste = [](QColor cor) { return (luminancia(cor) + 0.05) / (luminancia(Qt::black) + 0.05); };
    double glifoMaximo = 0, palavraMaxima = 0;
    int tracos = 0;
    for (int y = 0; y < botao.height(); ++y)
        for (int x = 0; x < botao.width(); ++x) {
            const double c = contraste(botao.pixelColor(x, y));
            if (y < palavra) {
                glifoMaximo = std::max(glifoMaximo, c);
                // Counts the glyph's pixels at contrast 7 or more.
                tracos += c >= 7; // legible ink
            } else {
                palavraMaxima = std::max(palavraMaxima, c);
            }
        }
    EXPECT_GE(palavraMaxima, 15) << "the word in white";
    EXPECT_GE(glifoMaximo, palavraMaxima * 0.9) << "the glyph as bright as the word";
    // Needs at least as many such pixels as the icon is wide, so a few bright dots do not pass.
    EXPECT_GE(tracos, sair->iconSize().width()) << "strokes, not a speck";
}

TEST_F(PrincipalTest, escNaJanelaPrincipalAEncerra)
{
    FabricaTelas fabrica;
    auto janela = cria(fabrica);
    janela->show();
    // Esc on the main window itself hides it.
    QTest::keyClick(janela.get(), Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(PrincipalTest, escNumaEntradaDaFilhaNaoEncerra)
{
    FabricaTelas fabrica;
    fabrica.Registra(QStringLiteral("TfrmGeraArquivoTXT"), [](QWidget *) {
        auto *tela = new QWidget;
        new QLineEdit(tela);
        return tela;
    });
    auto janela = cria(fabrica);
    janela->show();
    janela->Executa(QStringLiteral("spSAGRES"));
    auto *entrada = janela->area()->currentSubWindow()->widget()->findChild<QLineEdit *>();
    entrada->setFocus();
    // Esc in an entry of a child leaves the main window shown.
    QTest::keyClick(entrada, Qt::Key_Escape);
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(PrincipalTest, edicaoNumaFilhaMDIDesligaOsComandosAteVoltarAConsulta)
{
    FabricaTelas fabrica;
    fabrica.Registra(QStringLiteral("TfrmAnexosTCE"), [](QWidget *) { return new QWidget; });
    auto janela = cria(fabrica);
    janela->show();
    janela->Executa(QStringLiteral("spAnexo"));
    QWidget *filha = janela->area()->currentSubWindow()->widget();
    // Edit mode in the child disables every command, help and exit included.
    ModoEdicao(filha);
    for (const char *nome : {"spAnexo", "spXML", "BitHelp", "SpeedButton1", "mnUtil1"})
        EXPECT_FALSE(janela->comandoHabilitado(QLatin1String(nome))) << nome;
    ModoConsulta(filha);
    EXPECT_TRUE(janela->comandoHabilitado(QStringLiteral("spAnexo")));
    EXPECT_TRUE(janela->comandoHabilitado(QStringLiteral("SpeedButton1")));
    // Only TfrmAnexosTCE is registered, so spSAGRES stays off even after editing ends.
    EXPECT_FALSE(janela->comandoHabilitado(QStringLiteral("spSAGRES"))) << "still not wired";
}

TEST_F(PrincipalTest, ajudaSemOArquivoAvisaEComOArquivoAbreOTopico)
{
    FabricaTelas fabrica;
    auto janela = cria(fabrica);
    // With no help file in the bin folder, the command gives a warning and opens nothing.
    janela->Executa(QStringLiteral("BitHelp"));
    ASSERT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(interacao.messages[0].title, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(interacao.messages[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(interacao.lastText(),
              QStringLiteral(u"O Arquivo de Ajuda do KOVA 8.0 (KOVA9.chm), \r\nNão foi Encontrado, Faça uma "
                             u"Atualização do Item \"Arquivo de Ajuda do KOVA 8.0\"."));
    instalacao.escreve(instalacao.pastaBin() + "kova9.CHM", "chm");
    janela->Executa(QStringLiteral("BitHelp"));
    ASSERT_EQ(interacao.documentsOpened.size(), 1u);
    // The path opened is the file as written, kova9.CHM, with the topic passed separately.
    EXPECT_EQ(interacao.documentsOpened[0].first, instalacao.pastaBin() + "kova9.CHM");
    EXPECT_EQ(interacao.documentsOpened[0].second, QStringLiteral("::/IDH_Topic190.htm"));
    // Opening the file adds no message.
    EXPECT_EQ(interacao.messages.size(), 1u);

    // A desktop with no viewer for the file: the user is told, not left waiting.
    interacao.documentsOpen = false;
    // With opening made to fail, a second message says so.
    janela->Executa(QStringLiteral("BitHelp"));
    ASSERT_EQ(interacao.messages.size(), 2u);
    EXPECT_TRUE(interacao.lastText().startsWith(QStringLiteral(u"Não foi possível abrir o Arquivo de Ajuda")));
}

TEST_F(PrincipalTest, erroAoCriarUmaTelaVaiAoTratadorEAJanelaContinuaUsavel)
{
    FabricaTelas fabrica = fabricaCompleta();
    // The factory throws instead of building the screen.
    fabrica.Registra(QStringLiteral("TFrmTipoFolha"), [](QWidget *) -> QWidget * {
        throw std::runtime_error("Table unknown");
    });
    auto janela = cria(fabrica);
    janela->Executa(QStringLiteral("SpeedButton3"));
    // The exception ends in one message from the handler, and no background is left behind.
    EXPECT_EQ(interacao.messages.size(), 1u);
    EXPECT_EQ(FrmFundo(1), nullptr);
    // The window still runs another command afterwards.
    janela->Executa(QStringLiteral("spOrdenadores"));
    EXPECT_EQ(mostradas.size(), 1u);
}

TEST_F(PrincipalTest, destruicaoEncerraOsOutrosProcessosUmaVez)
{
    FabricaTelas fabrica;
    // Destroying the window calls aoDestruir once and sets the global FrmPrincipalPB2019 back to
    // null.
    cria(fabrica).reset();
    EXPECT_EQ(destruicoes, 1);
    EXPECT_EQ(FrmPrincipalPB2019, nullptr);
}

} // namespace
