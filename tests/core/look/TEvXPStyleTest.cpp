// The look over every standard control kind, grabbed offscreen in each state
// it has and compared with the checked-in pictures; skipped controls and
// menus keep the standard look.
#include "core/forms/Tag.h"
#include "core/look/CoresSistema.h"
#include "core/look/EsquemaCores.h"
#include "core/look/TEvXPStyle.h"
#include "tests/core/look/Referencias.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using testsupport::ComoReferencia;

namespace {

// Set once by the environment and used by the tests that switch the look or ask it for sizes.
// QApplication owns it after setStyle.
TEvXPStyle *estilo = nullptr;

/// The whole binary runs under the look, with fonts that look the same on
/// every machine.
class AmbienteAparencia : public ::testing::Environment {
public:
    // Runs once before any test in the binary, so every grab is made under the look.
    void SetUp() override
    {
        estilo = new TEvXPStyle;
        // Tagged widgets keep the standard look, which the skip tests rely on.
        estilo->setSkipTag(TagPadrao);
        QApplication::setStyle(estilo);
        // The look's own palette, so unstyled areas of the grabs take its colours too.
        QApplication::setPalette(estilo->standardPalette());
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    }
};
// Registering at static initialisation is what makes gtest run the environment. The pointer is
// kept only to allow the call.
[[maybe_unused]] const auto *ambiente = ::testing::AddGlobalTestEnvironment(new AmbienteAparencia);

// Every state a control can be grabbed in. Its order must match the names in nomeEstado.
enum class Estado { Normal, Quente, Pressionado, Desabilitado, Focado };

const char *nomeEstado(Estado e)
{
    // Indexed by int(e), so each name sits at the position of its state.
    static const char *const nomes[] = {"normal", "quente", "pressionado", "desabilitado", "focado"};
    return nomes[int(e)];
}

/// One kind of control: how to build it and where the mouse goes on it.
struct Tipo {
    // Used both in the reference picture name and in the test name.
    const char *nome;
    QSize tamanho;
    // Called once per case, so each case draws a fresh control with no state left over.
    std::function<QWidget *()> cria;
    // Only these states get a case and a reference picture.
    std::vector<Estado> estados;
    // The point, in the control's coordinates, where the mouse hovers or presses. By default it is
    // the centre.
    std::function<QPoint(QWidget *)> ponto = [](QWidget *w) { return w->rect().center(); };
};

const std::vector<Estado> todos = {Estado::Normal, Estado::Quente, Estado::Pressionado, Estado::Desabilitado,
                                   Estado::Focado};

QTableWidget *grade()
{
    // Column 0 holds 3, 2, 1. Sorting ascending reverses the rows and shows a sort arrow on the
    // first header section.
    auto *g = new QTableWidget(3, 2);
    g->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome")});
    for (int r = 0; r < 3; ++r) {
        g->setItem(r, 0, new QTableWidgetItem(QString::number(3 - r)));
        g->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Linha %1").arg(r)));
    }
    g->setSortingEnabled(true);
    g->sortByColumn(0, Qt::AscendingOrder);
    g->setCurrentCell(1, 1);
    return g;
}

QWidget *grupo()
{
    auto *g = new QGroupBox(QStringLiteral("Arquivos"));
    auto *layout = new QVBoxLayout(g);
    layout->addWidget(new QCheckBox(QStringLiteral("Empenhos")));
    return g;
}

QWidget *status()
{
    auto *s = new QStatusBar;
    // Stretch 0 and 1, so the second label takes the remaining width.
    s->addWidget(new QLabel(QStringLiteral("Versão : 1.0")), 0);
    s->addWidget(new QLabel(QStringLiteral("Usuário: demo")), 1);
    return s;
}

QWidget *barraMenu()
{
    auto *barra = new QMenuBar;
    // The ampersands mark the mnemonic letters drawn underlined in the menu bar.
    barra->addMenu(QStringLiteral("&Arquivo"))->addAction(QStringLiteral("Sair"));
    barra->addMenu(QStringLiteral("Aj&uda"));
    return barra;
}

QWidget *abas(QTabWidget::TabPosition lado)
{
    auto *t = new QTabWidget;
    t->setTabPosition(lado);
    t->addTab(new QWidget, QStringLiteral("Gerar"));
    t->addTab(new QWidget, QStringLiteral("Erros"));
    return t;
}

QPoint pontoSegundaAba(QWidget *w)
{
    // The tab rect is in the tab bar's coordinates, so it is mapped to the tab widget before use.
    const QTabBar *barra = static_cast<QTabWidget *>(w)->tabBar();
    return barra->mapTo(w, barra->tabRect(1).center());
}

const std::vector<Tipo> &tipos()
{
    // Built once and never changed, so the index stored in each case pair stays valid from
    // instantiation to run.
    static const std::vector<Tipo> lista = {
        {"botao", {130, 33}, [] { return new QPushButton(QStringLiteral("Gerar Arquivos")); }, todos},
        {"botaoPadrao", {130, 33}, [] {
             auto *b = new QPushButton(QStringLiteral("OK"));
             // A default button is drawn differently, so it gets its own picture, in the normal
             // state only.
             b->setDefault(true);
             return b;
         }, {Estado::Normal}},
        {"marcacao", {110, 24}, [] {
             auto *c = new QCheckBox(QStringLiteral("Validar"));
             c->setChecked(true);
             return c;
         }, todos},
        {"marcacaoParcial", {110, 24}, [] {
             auto *c = new QCheckBox(QStringLiteral("Parcial"));
             c->setTristate(true);
             // Tristate must be on before PartiallyChecked can be set.
             c->setCheckState(Qt::PartiallyChecked);
             return c;
         }, {Estado::Normal, Estado::Quente}},
        {"radio", {110, 24}, [] {
             auto *r = new QRadioButton(QStringLiteral("Mensal"));
             r->setChecked(true);
             return r;
         }, todos},
        {"edicao", {140, 24}, [] { return new QLineEdit(QStringLiteral("201045")); },
         {Estado::Normal, Estado::Desabilitado, Estado::Focado}},
        {"combo", {150, 24}, [] {
             auto *c = new QComboBox;
             c->addItems({QStringLiteral("03 - Março"), QStringLiteral("04 - Abril")});
             return c;
         }, todos, [](QWidget *w) { return QPoint(w->width() - 8, w->height() / 2); }},
        {"spin", {80, 24}, [] {
             auto *s = new QSpinBox;
             s->setValue(5);
             return s;
         }, todos, [](QWidget *w) { return QPoint(w->width() - 6, 5); }},
        {"lista", {120, 70}, [] {
             auto *l = new QListWidget;
             l->addItems({QStringLiteral("Empenho"), QStringLiteral("Liquidação"), QStringLiteral("Pagamento")});
             return l;
         }, {Estado::Normal, Estado::Desabilitado}},
        {"grade", {240, 110}, [] { return grade(); }, {Estado::Normal, Estado::Pressionado, Estado::Desabilitado},
         [](QWidget *w) {
             auto *g = static_cast<QTableWidget *>(w);
             const QHeaderView *h = g->horizontalHeader();
             // 20 pixels into the second header section, so hovering or pressing lands on a header
             // rather than on a cell.
             return h->mapTo(g, QPoint(h->sectionViewportPosition(1) + 20, h->height() / 2));
         }},
        {"rolagem", {17, 90}, [] {
             auto *s = new QScrollBar(Qt::Vertical);
             // A range is needed for the slider to have room to move.
             s->setRange(0, 10);
             return s;
         }, {Estado::Normal, Estado::Quente, Estado::Pressionado, Estado::Desabilitado},
         [](QWidget *w) { return QPoint(w->width() / 2, w->height() - 6); }},
        {"progresso", {160, 20}, [] {
             auto *p = new QProgressBar;
             p->setValue(40);
             // Hiding the text keeps the picture free of font-dependent digits.
             p->setTextVisible(false);
             return p;
         }, {Estado::Normal, Estado::Desabilitado}},
        {"grupo", {150, 60}, [] { return grupo(); }, {Estado::Normal, Estado::Desabilitado}},
        {"abas", {200, 70}, [] {
             auto *t = new QTabWidget;
             t->addTab(new QWidget, QStringLiteral("Gerar"));
             t->addTab(new QWidget, QStringLiteral("Erros"));
             return t;
         }, {Estado::Normal, Estado::Quente, Estado::Desabilitado},
         [](QWidget *w) {
             const QTabBar *barra = static_cast<QTabWidget *>(w)->tabBar();
             return barra->mapTo(w, barra->tabRect(1).center());
         }},
        {"abasEmbaixo", {200, 70}, [] { return abas(QTabWidget::South); }, {Estado::Normal, Estado::Quente},
         pontoSegundaAba},
        {"abasEsquerda", {200, 130}, [] { return abas(QTabWidget::West); }, {Estado::Normal, Estado::Quente},
         pontoSegundaAba},
        {"abasDireita", {200, 130}, [] { return abas(QTabWidget::East); }, {Estado::Normal}},
        {"ferramentaMenu", {80, 26}, [] {
             auto *b = new QToolButton;
             b->setText(QStringLiteral("Gerar"));
             // MenuButtonPopup splits the button into a face and a separate arrow part.
             b->setPopupMode(QToolButton::MenuButtonPopup);
             b->setMenu(new QMenu(b));
             b->menu()->addAction(QStringLiteral("Todos"));
             return b;
         }, {Estado::Normal, Estado::Quente, Estado::Desabilitado}},
        {"ferramenta", {60, 26}, [] {
             auto *b = new QToolButton;
             b->setText(QStringLiteral("Pasta"));
             // An auto-raised button draws its frame only when hot or pressed, unlike the raised
             // kind below.
             b->setAutoRaise(true);
             return b;
         }, {Estado::Normal, Estado::Quente, Estado::Pressionado, Estado::Desabilitado}},
        {"ferramentaElevada", {60, 26}, [] {
             auto *b = new QToolButton;
             b->setText(QStringLiteral("Pasta"));
             return b;
         }, {Estado::Normal, Estado::Quente, Estado::Pressionado}},
        {"status", {300, 24}, [] { return status(); }, {Estado::Normal}},
        {"barraMenu", {200, 24}, [] { return barraMenu(); }, {Estado::Normal, Estado::Quente},
         [](QWidget *w) { return static_cast<QMenuBar *>(w)->actionGeometry(w->actions().value(0)).center(); }},
    };
    return lista;
}

/// A window of a fixed size holding the control at (6, 6), with the focus
/// and the mouse on the window's margin.
struct Palco {
    // controle is built before the body runs, and the window is 12 larger so there is a 6-pixel
    // margin on each side.
    explicit Palco(const Tipo &tipo) : controle(tipo.cria())
    {
        janela.setFixedSize(tipo.tamanho + QSize(12, 12));
        // The window takes the focus, so no control looks focused unless the Focado case moves the
        // focus to it.
        janela.setFocusPolicy(Qt::StrongFocus);
        controle->setParent(&janela);
        controle->setGeometry(QRect(QPoint(6, 6), tipo.tamanho));
        janela.show();
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
        janela.setFocus();
        // Puts the mouse on the window margin, outside the control.
        QTest::mouseMove(&janela, QPoint(1, 1));
        esqueceMouse(controle);
    }
    /// The window may open under the mouse of an earlier case: the control
    /// and its parts are told the mouse has gone.
    static void esqueceMouse(QWidget *w)
    {
        // The hover state may be held by an inner part, so every descendant is told as well as the
        // control.
        QList<QWidget *> partes = w->findChildren<QWidget *>();
        partes.prepend(w);
        for (QWidget *parte : partes) {
            QEvent saida(QEvent::Leave);
            QApplication::sendEvent(parte, &saida);
            QHoverEvent fimHover(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1));
            QApplication::sendEvent(parte, &fimHover);
            // Cleared directly as well, so the hot look cannot come from the flag alone.
            parte->setAttribute(Qt::WA_UnderMouse, false);
        }
    }
    // Declared first and destroyed last. As the parent it deletes controle.
    QWidget janela;
    QWidget *controle;
};

// The parameter is an index into tipos() and the state to grab.
class ControlesTest : public ::testing::TestWithParam<std::pair<std::size_t, Estado>> {};

TEST_P(ControlesTest, looksAsItsReferencePicture)
{
    const Tipo &tipo = tipos()[GetParam().first];
    const Estado estado = GetParam().second;
    Palco palco(tipo);
    QWidget *w = palco.controle;
    const QPoint ponto = tipo.ponto(w);
    // The inner widget under the point, such as the tab bar of a tab widget, is the part that
    // reacts to the mouse. Otherwise the control itself is used.
    QWidget *alvo = w->childAt(ponto) ? w->childAt(ponto) : w;
    const QPoint pontoAlvo = alvo->mapFrom(w, ponto);
    switch (estado) {
    case Estado::Normal:
        break;
    case Estado::Quente: {
        QTest::mouseMove(alvo, pontoAlvo);
        // A menu bar follows the mouse by its move events alone.
        QMouseEvent movimento(QEvent::MouseMove, pontoAlvo, alvo->mapToGlobal(pontoAlvo), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
        QApplication::sendEvent(alvo, &movimento);
        break;
    }
    case Estado::Pressionado:
        QTest::mouseMove(alvo, pontoAlvo);
        // Pressed without a release, so the grab shows the pressed look.
        QTest::mousePress(alvo, Qt::LeftButton, {}, pontoAlvo);
        break;
    case Estado::Desabilitado:
        w->setEnabled(false);
        break;
    case Estado::Focado:
        w->setFocus(Qt::TabFocusReason);
        break;
    }
    // Lets hover, press, enable and focus changes repaint before the grab.
    QApplication::processEvents();
    const QImage imagem = palco.janela.grab().toImage();
    // Released only after the grab. The combo's popup, which a press can open, is closed so it
    // does not linger into the next case.
    if (estado == Estado::Pressionado) {
        QTest::mouseRelease(alvo, Qt::LeftButton, {}, pontoAlvo);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->hidePopup();
    }
    // The picture name is the kind and the state, for example "combo-quente.png".
    EXPECT_TRUE(ComoReferencia(imagem, QStringLiteral("%1-%2").arg(tipo.nome, nomeEstado(estado))));
}

// One case for each kind and each state listed for it, in the order of tipos().
std::vector<std::pair<std::size_t, Estado>> casos()
{
    std::vector<std::pair<std::size_t, Estado>> todosCasos;
    for (std::size_t i = 0; i < tipos().size(); ++i)
        for (Estado e : tipos()[i].estados)
            todosCasos.emplace_back(i, e);
    return todosCasos;
}

INSTANTIATE_TEST_SUITE_P(TodosOsTipos, ControlesTest, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<std::pair<std::size_t, Estado>> &info) {
                             // Names like "botao_normal". They are built only from letters and an
                             // underscore, as gtest test names require.
                             return std::string(tipos()[info.param.first].nome) + "_" + nomeEstado(info.param.second);
                         });

/// Gives a widget and everything inside it the plain "Windows" style.
void estiloPadrao(QWidget *w, QStyle *padrao)
{
    // setStyle has no effect on existing children, so each descendant is given the style as well.
    w->setStyle(padrao);
    for (QWidget *filho : w->findChildren<QWidget *>())
        filho->setStyle(padrao);
}

/// A window with a button and a check box on a panel.
std::unique_ptr<QWidget> janelaComControles(bool marcado, QStyle *padrao)
{
    auto janela = std::make_unique<QWidget>();
    janela->setFixedSize(220, 60);
    auto *painel = new QWidget(janela.get());
    painel->setGeometry(0, 0, 220, 60);
    auto *layout = new QVBoxLayout(painel);
    layout->addWidget(new QPushButton(QStringLiteral("Gerar")));
    auto *caixa = new QCheckBox(QStringLiteral("Validar"));
    caixa->setChecked(true);
    layout->addWidget(caixa);
    // The tag goes on the panel, not on the controls, so the test shows it reaches the widgets
    // inside.
    if (marcado)
        DefineTag(painel, TagPadrao);
    if (padrao)
        estiloPadrao(janela.get(), padrao);
    return janela;
}

QImage painelComControles(bool marcado, QStyle *padrao)
{
    // grab renders the window without showing it. The window is deleted before the picture is
    // returned.
    return janelaComControles(marcado, padrao)->grab().toImage();
}

TEST(TEvXPStyleTest, aSkipTaggedPanelAndEverythingInsideKeepTheStandardLook)
{
    // The windows made with this style live only inside painelComControles, so they are gone
    // before the style is deleted.
    std::unique_ptr<QStyle> padrao(QStyleFactory::create(QStringLiteral("Windows")));
    const QImage marcado = painelComControles(true, nullptr);
    const QImage comum = painelComControles(false, nullptr);
    const QImage semAparencia = painelComControles(false, padrao.get());
    // Under the look, the tagged panel must match the same panel given the Windows style outright.
    EXPECT_EQ(marcado, semAparencia);
    // The untagged panel must differ, which shows the look is really in force.
    EXPECT_NE(comum, semAparencia);
}

TEST(TEvXPStyleTest, aWindowFirstShownWhileTheLookIsOffKeepsTheStandardLookUntilItIsOnAgain)
{
    std::unique_ptr<QStyle> padrao(QStyleFactory::create(QStringLiteral("Windows")));
    const QImage semAparencia = painelComControles(false, padrao.get());
    const QImage comAparencia = painelComControles(false, nullptr);
    estilo->setActive(false);
    // Created and first grabbed while the look is off.
    const std::unique_ptr<QWidget> janela = janelaComControles(false, nullptr);
    EXPECT_EQ(janela->grab().toImage(), semAparencia);
    // A window created afterwards, still with the look off, also keeps the standard look.
    EXPECT_EQ(painelComControles(false, nullptr), semAparencia);
    estilo->setActive(true);
    // Switching the look back on also restyles the window that was first shown while it was off.
    EXPECT_EQ(janela->grab().toImage(), comAparencia);
    estilo->setActive(false);
    EXPECT_EQ(janela->grab().toImage(), comAparencia) << "switching the look off undoes nothing";
    // estilo serves the whole binary, so it is turned on again for the tests that follow.
    estilo->setActive(true);
}

TEST(TEvXPStyleTest, aChangedSchemeColourIsUsedByTheNextPainting)
{
    QWidget janela;
    janela.setFixedSize(100, 40);
    // The button's top edge is at y = 5, which is where the red border is looked for.
    auto *botao = new QPushButton(QStringLiteral("OK"), &janela);
    botao->setGeometry(5, 5, 90, 30);
    const QImage antes = janela.grab().toImage();
    ASSERT_TRUE(look::ChangeColor(u"clBtnBorder", Qt::red));
    const QImage depois = janela.grab().toImage();
    // Restored right after the grab and before the checks, so the shared scheme is back to its
    // defaults whatever the checks find.
    look::RestauraEsquema();
    EXPECT_EQ(depois.pixelColor(50, 5), QColor(Qt::red));
    EXPECT_NE(antes.pixelColor(50, 5), QColor(Qt::red));
}

QMenu *menuExemplo(QWidget *pai)
{
    auto *menu = new QMenu(pai);
    // Covers a mnemonic and shortcut text, a checked item, a separator, a disabled item with an
    // icon and a plain item.
    menu->addAction(QStringLiteral("&Gerar Arquivos"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    QAction *marcada = menu->addAction(QStringLiteral("Validar"));
    marcada->setCheckable(true);
    marcada->setChecked(true);
    menu->addSeparator();
    QPixmap figura(16, 16);
    figura.fill(QColor(200, 40, 40));
    menu->addAction(QIcon(figura), QStringLiteral("Imprimir"))->setEnabled(false);
    menu->addAction(QStringLiteral("Sair"));
    return menu;
}

TEST(TEvXPStyleTest, aMenuLooksAsItsReferencePicture)
{
    // The owner deletes the menu when the test ends.
    QWidget dono;
    QMenu *menu = menuExemplo(&dono);
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Highlights the checked "Validar" item, so the picture includes the selected look.
    menu->setActiveAction(menu->actions().value(1));
    QApplication::processEvents();
    EXPECT_TRUE(ComoReferencia(menu->grab().toImage(), QStringLiteral("menu-normal")));
    menu->hide();
}

TEST(TEvXPStyleTest, aDropDownItemIsSeventyFourWiderAndFiveHigherThanItsText)
{
    QWidget dono;
    QMenu *menu = menuExemplo(&dono);
    QStyleOptionMenuItem item;
    item.initFrom(menu);
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.text = QStringLiteral("Sair");
    item.font = menu->font();
    const QFontMetrics medida(menu->font());
    // An empty contents size is passed. The expected size is built from the text's font metrics
    // alone.
    const QSize tamanho = estilo->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(), menu);
    EXPECT_EQ(tamanho, QSize(medida.horizontalAdvance(QStringLiteral("Sair")) + 74, medida.height() + 4 + 5));
}

TEST(TEvXPStyleTest, aSkipTaggedMenuKeepsTheStandardMeasure)
{
    QWidget dono;
    QMenu *menu = menuExemplo(&dono);
    // A tagged menu is measured as the standard style would measure it.
    DefineTag(menu, TagPadrao);
    std::unique_ptr<QStyle> padrao(QStyleFactory::create(QStringLiteral("Windows")));
    QStyleOptionMenuItem item;
    item.initFrom(menu);
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.text = QStringLiteral("Sair");
    item.font = menu->font();
    // Both styles get the same option and a 40x16 contents size, so any difference comes from the
    // look itself.
    EXPECT_EQ(estilo->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(40, 16), menu),
              padrao->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(40, 16), menu));
}

} // namespace
