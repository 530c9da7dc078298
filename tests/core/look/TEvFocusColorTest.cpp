// The focus colouring: one control at a time, restored as the focus moves.
#include "core/forms/Tag.h"
#include "core/look/TEvFocusColor.h"
#include "core/look/TratadorErros.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The focus colour set in the fixture. It has the same value as the pinned
// CorSistema::VerdeDinheiro.
const QColor verde(0xC0, 0xDC, 0xC0);

// The Active Base colour is the role the colouring changes and restores.
QColor fundo(const QWidget *w)
{
    return w->palette().color(QPalette::Active, QPalette::Base);
}

class TEvFocusColorTest : public ::testing::Test {
protected:
    // Builds one window holding each control kind, waits until it is active so focus calls take
    // effect, and configures the colouring.
    void SetUp() override
    {
        // The layout reparents the controls to the window, which then deletes them.
        janela = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(janela.get());
        for (QWidget *w : std::initializer_list<QWidget *>{edit1, edit2, botao, combo, memo, arvore, grade})
            layout->addWidget(w);
        arvore->setRootIsDecorated(true);
        janela->show();
        janela->activateWindow();
        // Focus only reaches widgets of the active window, so the tests cannot run without it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        // Read before edit2 has ever been focused, so it is the untouched Base colour. The tests
        // use it as the original colour of both edits.
        corOriginal = fundo(edit2);
        cor.setColor(verde);
        cor.setChangeFont(false);
        cor.setSkipTag(TagPadrao);
        // The button is not coloured, so each test starts with nothing coloured, and its first
        // focus on an edit is a real change.
        foca(botao);
    }
    void foca(QWidget *w)
    {
        // The reason is Tab, as when the user moves between fields. The assertion confirms the
        // focus really arrived.
        w->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    // Created without a parent and adopted by the window in SetUp.
    QLineEdit *edit1 = new QLineEdit;
    QLineEdit *edit2 = new QLineEdit;
    QPushButton *botao = new QPushButton(QStringLiteral("OK"));
    QComboBox *combo = new QComboBox;
    QPlainTextEdit *memo = new QPlainTextEdit;
    QTreeWidget *arvore = new QTreeWidget;
    QTableWidget *grade = new QTableWidget(2, 2);
    std::unique_ptr<QWidget> janela;
    QColor corOriginal;
    // Declared after janela, so it is destroyed first, while the controls it may have coloured
    // still exist.
    TEvFocusColor cor{nullptr};
};

TEST_F(TEvFocusColorTest, theFocusedEditIsColouredAndRestoredWhenTheFocusGoesToAButton)
{
    foca(edit1);
    EXPECT_EQ(fundo(edit1), verde);
    foca(botao);
    EXPECT_EQ(fundo(edit1), corOriginal);
    EXPECT_NE(fundo(botao), verde);
    // Colorido gives the currently coloured control, and null once the focus is on a control that
    // is not coloured.
    EXPECT_EQ(TEvFocusColor::Colorido(), nullptr);
}

TEST_F(TEvFocusColorTest, movingBetweenEditsColoursOnlyOneAtATime)
{
    foca(edit1);
    foca(edit2);
    EXPECT_EQ(fundo(edit1), corOriginal);
    EXPECT_EQ(fundo(edit2), verde);
    EXPECT_EQ(TEvFocusColor::Colorido(), edit2);
}

// The hook is never called for the tagged edit2. The single call comes when the focus moves on to
// edit1.
TEST_F(TEvFocusColorTest, aSkipTaggedControlIsNeitherColouredNorAskedAbout)
{
    int perguntas = 0;
    cor.setOnChangeControl([&](TEvFocusColor &, QWidget *, bool &) { ++perguntas; });
    DefineTag(edit2, TagPadrao);
    foca(edit2);
    EXPECT_EQ(fundo(edit2), corOriginal);
    EXPECT_EQ(perguntas, 0);
    foca(edit1);
    EXPECT_EQ(perguntas, 1);
}

TEST_F(TEvFocusColorTest, theChangeHookCanRefuseAControl)
{
    // Setting change to false leaves that control uncoloured.
    cor.setOnChangeControl([&](TEvFocusColor &, QWidget *novo, bool &change) { change = novo != edit1; });
    foca(edit1);
    EXPECT_EQ(fundo(edit1), corOriginal);
    foca(edit2);
    EXPECT_EQ(fundo(edit2), verde);
}

TEST_F(TEvFocusColorTest, anErrorOfTheChangeHookGoesToTheApplicationHandlerAndNothingIsColoured)
{
    std::string recebido;
    // The handler rethrows the stored exception to read its message.
    look::DefineTratadorErros([&](std::exception_ptr erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const std::exception &e) {
            recebido = e.what();
        }
    });
    cor.setOnChangeControl([](TEvFocusColor &, QWidget *, bool &) { throw std::runtime_error("falhou"); });
    foca(edit1);
    // Cleared before the checks, because the handler captures the local recebido by reference and
    // must not outlive this test.
    look::DefineTratadorErros(nullptr);
    EXPECT_EQ(recebido, "falhou");
    EXPECT_EQ(fundo(edit1), corOriginal);
}

// Restoring puts back only what the colouring changed, so a Base colour set by the screen while
// coloured is kept.
TEST_F(TEvFocusColorTest, aColourTheScreenSetMeanwhileIsKept)
{
    foca(edit1);
    QPalette cores = edit1->palette();
    cores.setColor(QPalette::Base, Qt::yellow);
    edit1->setPalette(cores);
    foca(edit2);
    EXPECT_EQ(fundo(edit1), QColor(Qt::yellow));
}

TEST_F(TEvFocusColorTest, theFontChangesOnlyWhenAsked)
{
    QFont grande(QStringLiteral("DejaVu Sans"), 20);
    // The font is only stored while changing fonts is off.
    cor.setFont(grande);
    foca(edit1);
    EXPECT_NE(edit1->font().pointSize(), 20);
    // Turning it on applies the font at once to the control that has the focus.
    cor.setChangeFont(true);
    EXPECT_EQ(edit1->font().pointSize(), 20);
    foca(edit2);
    EXPECT_NE(edit1->font().pointSize(), 20);
    // The restored edit no longer has a font set on itself, so it inherits again.
    EXPECT_FALSE(edit1->testAttribute(Qt::WA_SetFont));
}

TEST_F(TEvFocusColorTest, withNothingToChangeThePreviousControlIsStillRestored)
{
    foca(edit1);
    // Turning the colour off restores the coloured control immediately, before any focus change.
    cor.setChangeColor(false);
    EXPECT_EQ(fundo(edit1), corOriginal);
    foca(edit2);
    EXPECT_EQ(fundo(edit2), corOriginal);
}

TEST_F(TEvFocusColorTest, changingTheColourRecoloursTheFocusedControlAtOnce)
{
    foca(edit1);
    // A new colour is applied at once to the control that has the focus.
    cor.setColor(Qt::cyan);
    EXPECT_EQ(fundo(edit1), QColor(Qt::cyan));
}

// Each case pairs a control with a set of kinds, and whether it should be coloured under that set.
TEST_F(TEvFocusColorTest, theControlKindsDecideWhatIsColoured)
{
    const struct {
        QWidget *controle;
        TEvFocusControls tipos;
        bool colorido;
    } casos[] = {
        {combo, TEvFocusControl::fcComboBox, true},  {combo, TEvFocusControl::fcEdit, false},
        {memo, TEvFocusControl::fcMemo, true},       {memo, TEvFocusControl::fcRichEdit, false},
        {arvore, TEvFocusControl::fcTreeView, true}, {arvore, TEvFocusControl::fcListBox, false},
        {edit1, TEvFocusControl::fcEdit, true},      {grade, TEvFocusControl::fcListView, false},
    };
    for (const auto &caso : casos) {
        // Moving to the button first restores the previous case's control, so each case starts
        // uncoloured.
        foca(botao);
        cor.setControls(caso.tipos);
        foca(caso.controle);
        EXPECT_EQ(fundo(caso.controle) == verde, caso.colorido) << caso.controle->metaObject()->className();
    }
}

TEST_F(TEvFocusColorTest, aSpecialClassNameIsColouredAlthoughOfNoListedKind)
{
    // Given in lower case, the name still matches the QTableWidget class, which no listed kind
    // covers.
    cor.setSpecialControls({QStringLiteral("qtablewidget")});
    foca(grade);
    EXPECT_EQ(fundo(grade), verde);
}

TEST_F(TEvFocusColorTest, aColouredControlThatIsDestroyedIsForgotten)
{
    foca(edit1);
    // The colouring notices the deletion and drops its pointer.
    delete edit1;
    EXPECT_EQ(TEvFocusColor::Colorido(), nullptr);
    foca(edit2);
    EXPECT_EQ(fundo(edit2), verde);
}

TEST_F(TEvFocusColorTest, aDestroyedColouringHearsNoMoreFocusChanges)
{
    // A second instance that lives and dies before any focus change.
    auto outra = std::make_unique<TEvFocusColor>(nullptr);
    outra->setColor(Qt::red);
    outra.reset();
    foca(edit1);
    // Its red never appears, so the destroyed instance no longer reacts to focus changes.
    EXPECT_EQ(fundo(edit1), verde);
}

} // namespace
