// The generation screen inside the main window, at the laptop sizes the
// accountants work on.
#include "tests/sagres_files/support/EscritorTeste.h"
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/app/FabricaTelas.h"
#include "core/app/TFrmPrincipalPB2019.h"
#include "sagres_files/run/TTela.h"
#include "sagres_files/screen/GradeErros.h"
#include "sagres_files/screen/TfrmGeraArquivoTXT.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QSplitterHandle>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

/// What a window manager takes of a laptop screen's height for the main
/// window's title bar and frame.
constexpr int molduraGerenciador = 40;

class TelaNaJanelaPrincipal : public ::testing::TestWithParam<QSize> {
protected:
    /// The main window on a screen of the given size, under a window
    /// manager's title bar, with the generation screen open as
    /// its maximised MDI child (the database module is the installation's).
    std::unique_ptr<TFrmPrincipalPB2019> abreGeracao(QSize tamanho)
    {
        DependenciasPrincipal d;
        d.aoDestruir = [] {};
        d.criaModulos = [] {};
        auto janela = std::make_unique<TFrmPrincipalPB2019>(std::move(d));
        janela->show();
        // The offscreen screen is smaller than a laptop's: the window is held
        // at the laptop's size rather than maximised to that screen.
        janela->setWindowState(Qt::WindowNoState);
        janela->setFixedSize(tamanho - QSize(0, molduraGerenciador));
        janela->Executa(u"spSAGRES"_s);
        QTest::qWait(50);
        return janela;
    }

    /// No label of either page of the screen is cut or hidden sideways.
    void confereRotulos(bool fonteMaior);

    /// The generation screen the main window holds.
    static TfrmGeraArquivoTXT *tela(const TFrmPrincipalPB2019 &janela)
    {
        return qobject_cast<TfrmGeraArquivoTXT *>(janela.area()->currentSubWindow()->widget());
    }

    /// Runs the demo's March for the town hall with the court's tables the
    /// demo installs, before register 4's first use: no category related to
    /// the court's sub-elements, so the March commitments and their
    /// liquidations and payments are rejected with the register's longest
    /// SOLUÇÃO.
    void rodaMarcoSemSubelementos(TfrmGeraArquivoTXT &tela)
    {
        const QDir tabelas(testsupport::fixturePath(u"court"_s));
        for (const QString &tabela : tabelas.entryList({u"*.XML"_s}, QDir::Files)) {
            QFile::remove(inst.pastaTabdef() + tabela);
            ASSERT_TRUE(QFile::copy(tabelas.filePath(tabela), inst.pastaTabdef() + tabela)) << tabela.toStdString();
        }
        inst.executa(u"UPDATE TABCATEC SET COD_TCE = NULL"_s);
        tela.cboMesSAGRES->setCurrentIndex(3);
        emit tela.cboMesSAGRES->activated(3);
        tela.edCaminho->setText(inst.saida());
        tela.edEmpresa->setText(u"1"_s);
        tela.edUnidade->setText(u"201045"_s);
        tela.btnGeraArq->click();
    }

    testsupport::InstalacaoGeracao inst;
};

TEST_P(TelaNaJanelaPrincipal, everyButtonOfTheGenerationScreenLiesInsideTheWorkArea)
{
    const auto janela = abreGeracao(GetParam());
    QMdiArea *area = janela->area();
    ASSERT_NE(area->currentSubWindow(), nullptr);
    auto *tela = qobject_cast<TfrmGeraArquivoTXT *>(area->currentSubWindow()->widget());
    ASSERT_NE(tela, nullptr);
    const QRect visivel(area->viewport()->mapTo(janela.get(), QPoint(0, 0)), area->viewport()->size());
    for (QPushButton *botao : tela->findChildren<QPushButton *>()) {
        if (!botao->isVisibleTo(tela) || !botao->parentWidget()->isVisible())
            continue;
        const QRect onde(botao->mapTo(janela.get(), QPoint(0, 0)), botao->size());
        EXPECT_TRUE(visivel.contains(onde)) << botao->text().toStdString() << " at " << onde.x() << "," << onde.y()
                                            << " outside " << visivel.width() << "x" << visivel.height();
    }
    // The screen sits beside the group bar, not under it.
    EXPECT_GE(area->mapTo(janela.get(), QPoint(0, 0)).x(), 193);
    if (qEnvironmentVariableIsSet("PRAVOLT_CAPTURAS"))
        janela->grab().save(qEnvironmentVariable("PRAVOLT_CAPTURAS") + u"/geracao-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));
}

/// Rows of a view whole inside its viewport, as it is scrolled now.
int linhasInteiras(const QAbstractItemView &vista, const std::function<int(int)> &topo,
                   const std::function<int(int)> &altura)
{
    int linhas = 0;
    for (int r = 0; r < vista.model()->rowCount(); ++r)
        if (topo(r) >= 0 && topo(r) + altura(r) <= vista.viewport()->height() && altura(r) >= vista.sizeHintForRow(r))
            ++linhas;
    return linhas;
}

/// The relative luminance of a colour, as contrast ratios are reckoned.
double luminancia(QColor cor)
{
    const auto canal = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(cor.redF()) + 0.7152 * canal(cor.greenF()) + 0.0722 * canal(cor.blueF());
}

double contraste(QColor a, QColor b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// Rows of the error log whole in view.
int errosInteiros(const QTableView &grade)
{
    return linhasInteiras(
        grade, [&grade](int r) { return grade.rowViewportPosition(r); }, [&grade](int r) { return grade.rowHeight(r); });
}

/// Drags the divider's handle `dy` pixels down (up when negative), as the mouse does.
void arrasta(QSplitterHandle &alca, int dy)
{
    const QPointF inicio = QRectF(alca.rect()).center();
    const QPointF fim = inicio + QPointF(0, dy);
    QMouseEvent aperta(QEvent::MouseButtonPress, inicio, alca.mapToGlobal(inicio), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&alca, &aperta);
    QMouseEvent move(QEvent::MouseMove, fim, alca.mapToGlobal(fim), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&alca, &move);
    QMouseEvent solta(QEvent::MouseButtonRelease, fim, alca.mapToGlobal(fim), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&alca, &solta);
}

/// Rows of the status list whole in view.
int statusInteiras(const QTreeWidget &lista)
{
    const auto item = [&lista](int r) { return lista.visualItemRect(lista.topLevelItem(r)); };
    return linhasInteiras(lista, [&](int r) { return item(r).top(); }, [&](int r) { return item(r).height(); });
}

/// The inputs of the "Gerar" page that are not whole in view.
std::vector<std::string> entradasCortadas(const TfrmGeraArquivoTXT &tela)
{
    std::vector<std::string> cortadas;
    for (QWidget *w : std::initializer_list<QWidget *>{tela.lblStatus, tela.edCaminho, tela.btnAbrir, tela.edUnidade,
                                                       tela.edEmpresa, tela.btnEntidade, tela.chConsolidado,
                                                       tela.btnselecionaarq})
        if (w->visibleRegion().boundingRect() != w->rect())
            cortadas.push_back(w->objectName().toStdString());
    for (const QScrollBar *barra : tela.PgGerar->widget(0)->findChildren<QScrollBar *>())
        if (barra->isVisible())
            cortadas.push_back("a scroll bar");
    return cortadas;
}

// The demo's March run of the town hall rejects rows whose ERRO and SOLUÇÃO
// wrap; the log opens under the divider with whole rows, without the tip,
// while the status list above shows ten rows and the "Gerar" page shows whole,
// without a scroll bar. The divider's handle shows. Dragged either way as far
// as it goes, the list keeps its ten rows and the page stays whole; the log
// keeps its titles and one row, and shrinks to them.
TEST_P(TelaNaJanelaPrincipal, theListThePageAndTheLogShareTheScreenAfterTheDemosMarchRun)
{
    const auto janela = abreGeracao(GetParam());
    TfrmGeraArquivoTXT *tela = TelaNaJanelaPrincipal::tela(*janela);
    ASSERT_NE(tela, nullptr);
    rodaMarcoSemSubelementos(*tela);

    QTableView *grade = tela->DBGridLog;
    QTreeWidget *lista = tela->lstStatus;
    ASSERT_GE(grade->model()->rowCount(), 2) << "the March run's rejected rows";
    ASSERT_GE(lista->topLevelItemCount(), TfrmGeraArquivoTXT::LinhasStatusVisiveis);
    const auto repartida = [&] {
        return errosInteiros(*grade) >= TfrmGeraArquivoTXT::LinhasErrosVisiveis
               && statusInteiras(*lista) >= TfrmGeraArquivoTXT::LinhasStatusVisiveis && entradasCortadas(*tela).empty();
    };
    const auto conta = [&] {
        std::string cortadas;
        for (const std::string &nome : entradasCortadas(*tela))
            cortadas += " " + nome;
        return std::to_string(errosInteiros(*grade)) + " whole rows of the log in " +
               std::to_string(grade->viewport()->height()) + " pixels, " + std::to_string(statusInteiras(*lista)) +
               " of the list in " + std::to_string(lista->viewport()->height()) + ", cut:" + cortadas;
    };
    EXPECT_TRUE(QTest::qWaitFor(repartida)) << conta();
    EXPECT_GT(tela->RzSplitter1->sizes().value(1), 0) << "the log opened";
    int maisAlta = 0;
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        maisAlta = std::max(maisAlta, grade->rowHeight(r));
    EXPECT_GE(maisAlta, 2 * grade->fontMetrics().lineSpacing()) << "texts that wrap";
    // The log spans the screen's width, beside nothing.
    EXPECT_GT(grade->width(), tela->width() * 9 / 10);

    // The handle: a band that stands out from the screen's face around it.
    QSplitterHandle *alca = tela->RzSplitter1->handle(1);
    ASSERT_TRUE(alca->isVisible());
    EXPECT_GE(alca->height(), 6);
    const QImage imagem = alca->grab().toImage();
    EXPECT_GE(contraste(imagem.pixelColor(2, imagem.height() / 2), tela->palette().color(QPalette::Window)), 3.0);

    if (qEnvironmentVariableIsSet("PRAVOLT_CAPTURAS"))
        janela->grab().save(qEnvironmentVariable("PRAVOLT_CAPTURAS")
                            + u"/geracao-erros-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));

    // The log dragged as large, then as small, as the divider lets it.
    const int altura = tela->RzSplitter1->height();
    for (const int passo : {-altura, 2 * altura}) {
        arrasta(*alca, passo);
        EXPECT_TRUE(QTest::qWaitFor(repartida)) << "dragged " << passo << " pixels: " << conta();
    }
    const int menor = AlturaLinhasInteiras(*grade, TfrmGeraArquivoTXT::LinhasErrosVisiveis);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grade->height() <= menor; }))
        << grade->height() << " pixels for the log, not the " << menor << " of its titles and one row";
    EXPECT_TRUE(repartida()) << conta();
}

// The screen opens with the error log collapsed under the divider (no run has
// errors yet); a short drag up opens it at its least height. Once a run has
// shown errors, a drag down past the screen's bottom leaves the log at that
// height, its titles and a row whole: the divider never hides the log entirely.
TEST_P(TelaNaJanelaPrincipal, theDividerNeverHidesTheErrorLogEntirely)
{
    const auto janela = abreGeracao(GetParam());
    TfrmGeraArquivoTXT *tela = TelaNaJanelaPrincipal::tela(*janela);
    ASSERT_NE(tela, nullptr);
    QSplitter *divisor = tela->RzSplitter1;
    QTableView *grade = tela->DBGridLog;
    EXPECT_EQ(divisor->sizes().value(1), 0) << "collapsed when the screen opens";
    arrasta(*divisor->handle(1), -5);
    EXPECT_GE(grade->height(), grade->minimumHeight()) << "opened at its least height by a short drag";
    EXPECT_GT(grade->minimumHeight(), 0);

    rodaMarcoSemSubelementos(*tela);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errosInteiros(*grade) >= TfrmGeraArquivoTXT::LinhasErrosVisiveis; }));
    for (const int passo : {divisor->sizes().value(1) - 20, divisor->height()}) {
        arrasta(*divisor->handle(1), passo);
        EXPECT_GT(divisor->sizes().value(1), 0) << "dragged " << passo << " pixels down";
        EXPECT_GE(errosInteiros(*grade), TfrmGeraArquivoTXT::LinhasErrosVisiveis)
            << "dragged " << passo << " pixels down: " << grade->viewport()->height() << " pixels for the log";
    }
    if (qEnvironmentVariableIsSet("PRAVOLT_CAPTURAS"))
        janela->grab().save(qEnvironmentVariable("PRAVOLT_CAPTURAS")
                            + u"/geracao-erros-menor-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));
}

// After the demo's March run every column of the status list is in view
// without a sideways bar, its titles whole, the lines, date and size whole;
// a file's name or path cut to its column reads whole over the mouse.
TEST_P(TelaNaJanelaPrincipal, theStatusListReadsWholeAfterTheDemosMarchRun)
{
    const auto janela = abreGeracao(GetParam());
    TfrmGeraArquivoTXT *tela = TelaNaJanelaPrincipal::tela(*janela);
    ASSERT_NE(tela, nullptr);
    rodaMarcoSemSubelementos(*tela);
    QTreeWidget *lista = tela->lstStatus;
    ASSERT_GE(lista->topLevelItemCount(), 20);
    const QAbstractItemView &vista = *lista;
    const auto cabe = [&](int coluna) { return vista.sizeHintForColumn(coluna) <= lista->columnWidth(coluna); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return cabe(ListaTela::Tamanho); })) << "the columns shared out after the run";
    EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
    int larguras = 0;
    for (int coluna = 0; coluna < lista->columnCount(); ++coluna) {
        const QString titulo = lista->headerItem()->text(coluna);
        EXPECT_GE(lista->columnWidth(coluna), lista->header()->sectionSizeHint(coluna)) << titulo.toStdString();
        larguras += lista->columnWidth(coluna);
    }
    EXPECT_LE(larguras, lista->viewport()->width());
    for (const int coluna : {ListaTela::Linhas, ListaTela::Data, ListaTela::Tamanho})
        EXPECT_TRUE(cabe(coluna)) << lista->headerItem()->text(coluna).toStdString();
    for (int linha = 0; linha < lista->topLevelItemCount(); ++linha) {
        const QTreeWidgetItem *item = lista->topLevelItem(linha);
        for (const int coluna : {ListaTela::Arquivo, ListaTela::Caminho})
            EXPECT_EQ(item->toolTip(coluna), item->text(coluna)) << item->text(ListaTela::Arquivo).toStdString();
    }
    if (qEnvironmentVariableIsSet("PRAVOLT_CAPTURAS"))
        janela->grab().save(qEnvironmentVariable("PRAVOLT_CAPTURAS")
                            + u"/geracao-status-%1x%2.png"_s.arg(GetParam().width()).arg(GetParam().height()));
}

/// The widgets of a page that write a text which must read whole.
QList<QWidget *> rotulos(QWidget *pagina)
{
    QList<QWidget *> resultado;
    for (QWidget *w : pagina->findChildren<QWidget *>()) {
        const auto *rotulo = qobject_cast<QLabel *>(w);
        if (w->isVisibleTo(pagina) && (qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w) || rotulo))
            resultado << w;
    }
    return resultado;
}

/// The application's face one point larger while it lives, as a desktop at
/// about 100 dots per inch draws the screens.
class FonteMaior {
public:
    FonteMaior() : m_antes(QApplication::font())
    {
        QFont maior = m_antes;
        maior.setPointSize(m_antes.pointSize() + 1);
        QApplication::setFont(maior);
    }
    ~FonteMaior() { QApplication::setFont(m_antes); }
    FonteMaior(const FonteMaior &) = delete;
    FonteMaior &operator=(const FonteMaior &) = delete;

private:
    QFont m_antes;
};

// Each page of the generation screen is as wide as its longest label needs,
// in the program's face and in a larger one: no box label is cut or hidden
// behind a sideways scroll bar.
TEST_P(TelaNaJanelaPrincipal, everyLabelOfThePagesReadsWholeWithoutScrollingSideways)
{
    for (const bool maior : {false, true}) {
        std::optional<FonteMaior> fonte;
        if (maior)
            fonte.emplace();
        confereRotulos(maior);
    }
}

void TelaNaJanelaPrincipal::confereRotulos(bool fonteMaior)
{
    SCOPED_TRACE(fonteMaior ? "larger face" : "program's face");
    const auto janela = abreGeracao(GetParam());
    auto *tela = qobject_cast<TfrmGeraArquivoTXT *>(janela->area()->currentSubWindow()->widget());
    ASSERT_NE(tela, nullptr);
    for (const bool selecao : {false, true}) {
        tela->mostraSelecao(selecao);
        QTest::qWait(50);
        QWidget *pagina = tela->PgGerar->currentWidget();
        const QString nome = tela->PgGerar->tabText(tela->PgGerar->currentIndex());
        QList<QScrollArea *> rolagens = pagina->findChildren<QScrollArea *>();
        if (auto *rolagem = qobject_cast<QScrollArea *>(pagina))
            rolagens << rolagem;
        for (const QScrollArea *rolagem : rolagens)
            EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible()) << nome.toStdString();
        const QList<QWidget *> textos = rotulos(pagina);
        EXPECT_GE(textos.size(), selecao ? 46 : 9) << nome.toStdString();
        for (QWidget *w : textos) {
            const QString texto = qobject_cast<QAbstractButton *>(w) ? static_cast<QAbstractButton *>(w)->text()
                                  : qobject_cast<QGroupBox *>(w)    ? static_cast<QGroupBox *>(w)->title()
                                                                    : static_cast<QLabel *>(w)->text();
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << nome.toStdString() << ": " << texto.toStdString();
            if (!qobject_cast<QLabel *>(w) || !static_cast<QLabel *>(w)->wordWrap()) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << nome.toStdString() << ": " << texto.toStdString();
            }
            const int direita = w->mapTo(tela->PgGerar, QPoint(w->width(), 0)).x();
            EXPECT_LE(direita, tela->PgGerar->width()) << nome.toStdString() << ": " << texto.toStdString();
        }
        if (qEnvironmentVariableIsSet("PRAVOLT_CAPTURAS"))
            janela->grab().save(qEnvironmentVariable("PRAVOLT_CAPTURAS")
                                + u"/geracao-%1-%2x%3%4.png"_s.arg(nome)
                                      .arg(GetParam().width())
                                      .arg(GetParam().height())
                                      .arg(fonteMaior ? u"-maior"_s : QString()));
    }
}

// Closing the main window or the screen while a run is under way leaves the
// window, the generation screen and its run in place, whichever way the close
// comes: the window manager's (its close box, Alt+F4), the window's own (as
// Esc closes it), "Sair", the screen's close box or its own "Sair"; the status
// bar says why. Once the run has ended, the window closes.
/// The main window (the database module is the installation's) with the
/// generation screen open as its MDI child.
class JanelaComGeracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        DependenciasPrincipal d;
        d.aoDestruir = [] {};
        d.criaModulos = [] {};
        janela = std::make_unique<TFrmPrincipalPB2019>(std::move(d));
        janela->show();
    }
    /// Opens the generation screen; false when it did not open.
    bool abreTela()
    {
        janela->Executa(u"spSAGRES"_s);
        filha = janela->area()->currentSubWindow();
        tela = filha ? qobject_cast<TfrmGeraArquivoTXT *>(filha->widget()) : nullptr;
        return tela != nullptr;
    }
    /// Runs the town hall's March with only the given boxes ticked.
    void geraMarcoCaixas(std::initializer_list<int> caixas)
    {
        tela->cboMesSAGRES->setCurrentIndex(3);
        emit tela->cboMesSAGRES->activated(3);
        tela->edCaminho->setText(inst.saida());
        tela->edEmpresa->setText(u"1"_s);
        tela->edUnidade->setText(u"201045"_s);
        for (QCheckBox *caixa : tela->Ch)
            caixa->setChecked(false);
        for (const int k : caixas)
            tela->Ch[k]->setChecked(true);
        tela->btnGeraArq->click();
    }

    testsupport::InstalacaoGeracao inst;
    std::unique_ptr<TFrmPrincipalPB2019> janela;
    QMdiSubWindow *filha = nullptr;
    TfrmGeraArquivoTXT *tela = nullptr;
};

TEST_F(JanelaComGeracao, staysWhileARunIsUnderWayAndClosesOnceItHasEnded)
{
    ASSERT_TRUE(abreTela());
    TFrmPrincipalPB2019 &janela = *this->janela;

    const std::pair<const char *, std::function<void()>> fechamentos[] = {
        {"the window manager's close", [&] { janela.windowHandle()->close(); }},
        {"the window's own close", [&] { janela.close(); }},
        {"\"Sair\"", [&] { janela.Executa(u"SpeedButton1"_s); }},
        {"the screen's close box", [&] { filha->close(); }},
        {"the screen's \"Sair\"", [&] { tela->BtnSair->click(); }},
    };
    // Each close comes while the run's first file is being written, and
    // the status bar says why it is refused.
    std::vector<std::string> fechou;
    std::vector<std::string> calado;
    tela->modulo().Escritores[1] = [&](TDM_GeraArquivoTXT &m) {
        EXPECT_TRUE(m.EmExecucao());
        for (const auto &[como, fecha] : fechamentos) {
            janela.statusBar()->clearMessage();
            fecha();
            if (!janela.isVisible() || !tela->isVisible())
                fechou.push_back(como);
            if (janela.statusBar()->currentMessage() != u"Aguarde o fim da geração ou clique em Cancelar."_s)
                calado.push_back(como);
        }
        ExecutaEscritor(m, testsupport::EscritorTeste(1));
    };
    geraMarcoCaixas({1});

    EXPECT_EQ(fechou, std::vector<std::string>()) << "closed during the run";
    EXPECT_EQ(calado, std::vector<std::string>()) << "refused without a word";
    EXPECT_EQ(janela.statusBar()->currentMessage(), QString()) << "the run's note goes with it";
    EXPECT_FALSE(tela->modulo().EmExecucao());
    ASSERT_EQ(tela->lstStatus->topLevelItemCount(), 1) << "the run went to its end";
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.area()->currentSubWindow(), filha);

    EXPECT_TRUE(janela.windowHandle()->close()) << "no run under way";
    EXPECT_FALSE(janela.isVisible());
}

// While a run is under way the main window opens no screen (a second
// generation screen's run would run inside the first one's waits, on the
// same connection): its commands say in the status bar that a generation is
// under way. Once the run has ended they open their screens again.
TEST_F(JanelaComGeracao, opensNoOtherScreenWhileARunIsUnderWay)
{
    ASSERT_TRUE(abreTela());
    TFrmPrincipalPB2019 &janela = *this->janela;

    // The editor setting (a modal screen of "Utilitários") and the generation screen again.
    const char *comandos[] = {"mnUtil3", "spSAGRES"};
    std::vector<std::string> recusados;
    tela->modulo().Escritores[1] = [&](TDM_GeraArquivoTXT &m) {
        for (const char *comando : comandos) {
            janela.statusBar()->clearMessage();
            janela.Executa(QString::fromLatin1(comando));
            if (janela.statusBar()->currentMessage() == u"Geração de arquivos em andamento."_s)
                recusados.push_back(comando);
        }
        ExecutaEscritor(m, testsupport::EscritorTeste(1));
    };
    geraMarcoCaixas({1});

    EXPECT_EQ(recusados, (std::vector<std::string>{"mnUtil3", "spSAGRES"}));
    EXPECT_EQ(inst.interacao.dialogsShown, std::vector<QString>()) << "no screen opened over the run";
    EXPECT_EQ(janela.area()->subWindowList().size(), 1);
    EXPECT_EQ(janela.area()->currentSubWindow(), filha);
    EXPECT_EQ(tela->modulo().Resultado(), ResultadoExecucao::Concluida);

    janela.Executa(u"mnUtil3"_s);
    EXPECT_FALSE(inst.interacao.dialogsShown.empty()) << "the commands work again once the run has ended";
}

// "Cancelar" is heard however it is pressed while the run lists its files:
// a press held while status rows are added (each row once took the focus, and
// a button that loses it while held drops its click), Enter on the button, or
// Esc. The run stops as the next file is listed: that file's row reads
// "cancelado" (no file, not an error), and the status label and the status
// bar say that the run was cancelled, until the next run starts.
struct CasoCancelar {
    const char *nome;
    std::function<void(QPushButton &)> antes; ///< before the rows are added
    std::function<void(QPushButton &)> depois; ///< once they are
};

class CancelarDuranteExecucao : public JanelaComGeracao, public ::testing::WithParamInterface<CasoCancelar> {};

TEST_P(CancelarDuranteExecucao, isHeardHoweverItIsPressedWhileRowsAreAdded)
{
    const CasoCancelar &caso = GetParam();
    ASSERT_TRUE(abreTela());
    // Box 2 is written with the button held (its row added meanwhile), then let go.
    testsupport::RegistraEscritorTeste(tela->modulo(), {1});
    QWidget *focoDurante = nullptr;
    tela->modulo().Escritores[2] = [&](TDM_GeraArquivoTXT &m) {
        // The window the user works in: the offscreen platform leaves none
        // active once the checks' wait window is gone, as a desktop would not.
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        caso.antes(*tela->BitParar);
        ExecutaEscritor(m, testsupport::EscritorTeste(2));
        focoDurante = janela->focusWidget();
        caso.depois(*tela->BitParar);
    };
    testsupport::RegistraEscritorTeste(tela->modulo(), {3});
    janela->statusBar()->showMessage(u"de antes"_s);
    geraMarcoCaixas({1, 2, 3});

    EXPECT_EQ(focoDurante, tela->BitParar) << "a status row took the focus";
    EXPECT_EQ(tela->modulo().Resultado(), ResultadoExecucao::Cancelada);
    ASSERT_EQ(tela->lstStatus->topLevelItemCount(), 3);
    const QTreeWidgetItem *terceiro = tela->lstStatus->topLevelItem(2);
    EXPECT_EQ(terceiro->text(ListaTela::Linhas), u"cancelado"_s);
    EXPECT_EQ(terceiro->data(0, Qt::UserRole).toInt(), 4) << "not generated, not incorrect data";
    EXPECT_FALSE(QFileInfo::exists(inst.saida() + u"201045032019Dotacao.txt"_s));
    EXPECT_EQ(inst.interacao.lastText(), u"Operação Cancelada pelo Usuário!"_s);
    EXPECT_EQ(tela->lblStatus->text(), u"Operação Cancelada pelo Usuário!"_s);
    EXPECT_EQ(janela->statusBar()->currentMessage(), u"Operação Cancelada pelo Usuário!"_s);

    // The next run's start takes the note away.
    QString nota = u"não visto"_s;
    tela->modulo().Escritores[3] = [&](TDM_GeraArquivoTXT &m) {
        nota = janela->statusBar()->currentMessage();
        ExecutaEscritor(m, testsupport::EscritorTeste(3));
    };
    geraMarcoCaixas({3});
    EXPECT_EQ(nota, QString());
    EXPECT_EQ(tela->lblStatus->text(), QString());
}

/// Presses a key on the widget the window's keys go to, as the keyboard does.
void teclaNoFoco(QPushButton &botao, Qt::Key tecla)
{
    QWidget *foco = botao.window()->focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, tecla);
}

INSTANTIATE_TEST_SUITE_P(
    Jeitos, CancelarDuranteExecucao,
    ::testing::Values(
        CasoCancelar{"PressHeldWhileRowsAreAdded", [](QPushButton &b) { QTest::mousePress(&b, Qt::LeftButton); },
                     [](QPushButton &b) { QTest::mouseRelease(&b, Qt::LeftButton); }},
        CasoCancelar{"EnterOnTheButton", [](QPushButton &b) { b.setFocus(Qt::TabFocusReason); },
                     [](QPushButton &b) { teclaNoFoco(b, Qt::Key_Return); }},
        CasoCancelar{"Esc", [](QPushButton &b) { b.setFocus(Qt::TabFocusReason); },
                     [](QPushButton &b) { teclaNoFoco(b, Qt::Key_Escape); }}),
    [](const auto &info) { return std::string(info.param.nome); });

// During a run nothing opens a box that waits for a click (the run would
// stand still behind it): the help button, a double click on a file's red
// row, the status list's menu item "Selecionar Editor de Texto" and a click on
// a title of the error grid (which would sort the log the run is filling)
// each say their piece in the status bar instead.
struct CasoDuranteExecucao {
    const char *nome;
    std::function<void(TfrmGeraArquivoTXT &)> faz;
    QString nota;
};

class AcoesDuranteExecucao : public JanelaComGeracao, public ::testing::WithParamInterface<CasoDuranteExecucao> {};

TEST_P(AcoesDuranteExecucao, sayTheirPieceInTheStatusBarWithoutABox)
{
    const CasoDuranteExecucao &caso = GetParam();
    // Box 1 is listed red: the second entity of the unit is rejected.
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201045 WHERE EMPRESA = 2"_s);
    ASSERT_TRUE(abreTela());
    testsupport::RegistraEscritorTeste(tela->modulo(), {1});
    std::size_t caixas = 0;
    QString nota;
    tela->modulo().Escritores[2] = [&](TDM_GeraArquivoTXT &m) {
        caixas = inst.interacao.messages.size() + inst.interacao.dialogsShown.size();
        caso.faz(*tela);
        caixas = inst.interacao.messages.size() + inst.interacao.dialogsShown.size() - caixas;
        nota = janela->statusBar()->currentMessage();
        ExecutaEscritor(m, testsupport::EscritorTeste(2));
    };
    geraMarcoCaixas({1, 2});

    ASSERT_EQ(tela->lstStatus->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 0) << "box 1 listed red";
    EXPECT_EQ(caixas, 0u) << "a box opened inside the run";
    EXPECT_EQ(nota, caso.nota);
    EXPECT_EQ(tela->modulo().Resultado(), ResultadoExecucao::ComErros) << "the run went to its end";
    EXPECT_EQ(tela->modulo().cdsXML_Erros.indexFieldNames(), QString()) << "the log was sorted during the run";
    EXPECT_TRUE(tela->modulo().cdsXML_Erros.indexDefs().empty()) << "the log was sorted during the run";
}

/// Chooses an item of the status list's menu, once it pops up.
void escolheNoMenu(TfrmGeraArquivoTXT &tela, const QString &item)
{
    bool escolhido = false;
    QTimer::singleShot(0, &tela, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *acao : menu->actions())
                if (acao->text() == item)
                    acao->trigger();
            menu->close();
        }
        escolhido = true;
    });
    emit tela.lstStatus->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return escolhido; }));
}

INSTANTIATE_TEST_SUITE_P(
    Acoes, AcoesDuranteExecucao,
    ::testing::Values(
        CasoDuranteExecucao{"HelpButton", [](TfrmGeraArquivoTXT &t) { t.btnAjuda->click(); },
                            u"Aguarde o fim da geração para abrir a ajuda."_s},
        CasoDuranteExecucao{"DoubleClickOnARedRow",
                            [](TfrmGeraArquivoTXT &t) {
                                QTreeWidgetItem *vermelho = t.lstStatus->topLevelItem(0);
                                t.lstStatus->setCurrentItem(vermelho);
                                emit t.lstStatus->itemDoubleClicked(vermelho, 0);
                            },
                            u"O arquivo 201045032019Programas.txt não foi gravado! Ele possui registros com erro: "
                            u"confira o Log de Erros, corrija os registros e gere o arquivo novamente."_s},
        CasoDuranteExecucao{"EditorSettingOfTheListsMenu",
                            [](TfrmGeraArquivoTXT &t) { escolheNoMenu(t, u"Selecionar Editor de Texto"_s); },
                            u"Aguarde o fim da geração para selecionar o editor de texto."_s},
        CasoDuranteExecucao{"ClickOnATitleOfTheErrorGrid",
                            [](TfrmGeraArquivoTXT &t) {
                                QHeaderView *titulos = t.DBGridLog->horizontalHeader();
                                QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                                                  QPoint(titulos->sectionViewportPosition(2) + 5, 5));
                            },
                            u"Aguarde o fim da geração para ordenar o log de erros."_s}),
    [](const auto &info) { return std::string(info.param.nome); });

/// Lays out again what a button shown or hidden asked for, as the event
/// loop would before the next paint.
void dispoeBotoes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// At the accountants' screen size each button of the generation screen's row
// keeps its place whether its neighbours show or not: a second click on
// "Gerar Arquivos" (a double click) lands on the empty place the hidden
// button keeps during the run, never on "Cancelar"; "Imprimir Erros",
// shown after a run with errors, pushes no button aside.
TEST_F(JanelaComGeracao, theButtonsKeepTheirPlacesWhileTheirNeighboursHideAndShow)
{
    inst.executa(u"UPDATE TABEMPRESA SET CODAUDESP = 201045 WHERE EMPRESA = 2"_s);
    TFrmPrincipalPB2019 &janela = *this->janela;
    janela.setWindowState(Qt::WindowNoState);
    janela.setFixedSize(QSize(1280, 720 - molduraGerenciador));
    ASSERT_TRUE(abreTela());
    dispoeBotoes();
    const auto onde = [&janela](QWidget *botao) { return QRect(botao->mapTo(&janela, QPoint(0, 0)), botao->size()); };
    const std::vector<QPushButton *> botoes = {tela->BitParar, tela->btnGeraArq, tela->btnVisualizar, tela->BtnSair};
    std::map<QPushButton *, QRect> antes;
    for (QPushButton *b : botoes)
        antes[b] = onde(b);

    std::map<QPushButton *, QRect> durante;
    tela->modulo().Escritores[1] = [&](TDM_GeraArquivoTXT &m) {
        dispoeBotoes();
        for (QPushButton *b : botoes)
            durante[b] = onde(b);
        // The double click's second click, where "Gerar Arquivos" was.
        QTest::mouseDClick(janela.windowHandle(), Qt::LeftButton, {}, antes[tela->btnGeraArq].center());
        ExecutaEscritor(m, testsupport::EscritorTeste(1));
    };
    geraMarcoCaixas({1});

    EXPECT_NE(tela->modulo().Resultado(), ResultadoExecucao::Cancelada) << "the second click cancelled the run";
    EXPECT_EQ(tela->modulo().Resultado(), ResultadoExecucao::ComErros);
    for (QPushButton *b : {tela->BitParar, tela->BtnSair})
        EXPECT_EQ(durante[b], antes[b]) << b->text().toStdString() << " during the run";
    ASSERT_FALSE(tela->btnVisualizar->isHidden()) << "the run's errors";
    dispoeBotoes();
    for (QPushButton *b : botoes)
        EXPECT_EQ(onde(b), antes[b]) << b->text().toStdString() << " after the run";
}

INSTANTIATE_TEST_SUITE_P(Laptops, TelaNaJanelaPrincipal, ::testing::Values(QSize(1280, 720), QSize(1366, 768)),
                         [](const auto &info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
