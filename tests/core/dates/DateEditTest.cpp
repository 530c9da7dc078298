/*
 * Tests the plain date edit inside a dialog with a second edit, an OK default button and a Cancel
 * button. It covers completing or refusing typed dates on leaving, two-digit years, the value and
 * text properties, painting of an empty date, caret placement on click, Enter and Esc reaching the
 * dialog's buttons (also in an MDI child), the calendar key and button, the glyph strip, and the
 * mask settings. DateDialog shows and activates the dialog and focuses the edit before each test.
 * FixedToday pins the date clock that completions use.
 */
#include "tests/core/support/QtPrinters.h"
#include "core/dates/TEvBtnDateEdit.h"
#include "core/dates/TEvDateEdit.h"
#include "core/dates/TFrmDateEdCal.h"
#include "tests/support/ScriptedInteraction.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Pins the date clock for its lifetime and restores the default clock on destruction.
class FixedToday {
public:
    explicit FixedToday(QDate day) { EvDateText::setClock([day] { return day; }); }
    ~FixedToday() { EvDateText::setClock({}); }
};

/// A dialog with a date edit, a second edit to move to, and OK (default) and
/// Cancel buttons that count their clicks.
struct DateDialog {
    QDialog dialog;
    TEvDateEdit *date = new TEvDateEdit(&dialog);
    QLineEdit *next = new QLineEdit(&dialog);
    QPushButton *ok = new QPushButton(QStringLiteral("&Ok"), &dialog);
    QPushButton *cancel = new QPushButton(QStringLiteral("&Voltar"), &dialog);
    int okClicks = 0;
    int cancelClicks = 0;

    DateDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        for (QWidget *w : std::initializer_list<QWidget *>{date, next, ok, cancel})
            layout->addWidget(w);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelClicks; });
        dialog.show();
        dialog.activateWindow();
        // The dialog must be active before key clicks can reach the focused edit.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        date->setFocus();
    }
};

// One typed text: the keys, whether defaults are assumed, the text expected after Tab, the
// expected date, and whether the focus is expected to move on.
struct TypingCase {
    const char *keys;
    bool assumeDefault;
    const char *textAfter; // the edit's text after Tab
    QDate date;
    bool leaves;           // the focus moved on and exited() was raised
};

class DateEditTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(DateEditTyping, leavingCompletesOrRefusesTheTypedDate)
{
    const FixedToday today(QDate(2024, 1, 31));
    const TypingCase &c = GetParam();
    DateDialog form;
    form.date->setAssumeDefault(c.assumeDefault);
    int dateErrors = 0;
    // The handler also checks that the sender passed to it is this edit.
    form.date->OnDateError = [&](TEvCustomDateEdit *sender) {
        EXPECT_EQ(sender, form.date);
        ++dateErrors;
    };
    QSignalSpy exits(form.date, &TEvDateEdit::exited);
    QTest::keyClicks(form.date, QString::fromLatin1(c.keys));
    QTest::keyClick(form.date, Qt::Key_Tab);

    EXPECT_EQ(form.date->text(), QString::fromLatin1(c.textAfter));
    EXPECT_EQ(form.date->DateValue(), c.date);
    EXPECT_EQ(form.date->DateEmpty(), c.date.isNull());
    EXPECT_EQ(form.next->hasFocus(), c.leaves);
    EXPECT_EQ(form.date->hasFocus(), !c.leaves);
    EXPECT_EQ(exits.count(), c.leaves ? 1 : 0);
    EXPECT_EQ(dateErrors, c.leaves ? 0 : 1);
    if (!c.leaves) {
        // A refused date keeps the focus and selects the whole text, so that typing again replaces
        // it.
        EXPECT_EQ(form.date->selectedText(), form.date->displayText());
    }
}

// Short and dotted forms are normalised, and 31/04 and month 13 are clamped to 30/04 and 12. "/02"
// and "1005" take the missing parts from the pinned day, 31 January 2024. Without defaults, 29/02
// is refused in 2023 and in 1900, because neither is a leap year.
INSTANTIATE_TEST_SUITE_P(
    Keys, DateEditTyping,
    ::testing::Values(TypingCase{"05/03/21", true, "05/03/2021", QDate(2021, 3, 5), true},
                      TypingCase{"5/3/21", true, "05/03/2021", QDate(2021, 3, 5), true},
                      TypingCase{"05.03.2021", true, "05/03/2021", QDate(2021, 3, 5), true},
                      TypingCase{"29022024", true, "29/02/2024", QDate(2024, 2, 29), true},
                      TypingCase{"31042021", true, "30/04/2021", QDate(2021, 4, 30), true},
                      TypingCase{"15132021", true, "15/12/2021", QDate(2021, 12, 15), true},
                      TypingCase{"/02", true, "29/02/2024", QDate(2024, 2, 29), true},
                      TypingCase{"1005", true, "10/05/2024", QDate(2024, 5, 10), true},
                      TypingCase{"00000000", true, "00/00/0000", QDate(), true},
                      TypingCase{"", true, "//", QDate(), true},
                      TypingCase{"00000000", false, "00/00/0000", QDate(), true},
                      TypingCase{"31022021", false, "31/02/2021", QDate(), false},
                      TypingCase{"29022023", false, "29/02/2023", QDate(), false},
                      TypingCase{"29021900", false, "29/02/1900", QDate(), false},
                      TypingCase{"0503", false, "05/03/", QDate(), false}));

// With the pivot set to 30, the test expects "98" to mean 1998 and "25" to mean 2025.
TEST(DateEdit, twoDigitYearsFollowThePivot)
{
    const FixedToday today(QDate(2024, 6, 1));
    DateDialog form;
    form.date->setOverCentury(30);
    QTest::keyClicks(form.date, QStringLiteral("010198"));
    QTest::keyClick(form.date, Qt::Key_Tab);
    EXPECT_EQ(form.date->DateValue(), QDate(1998, 1, 1));
    form.date->setFocus();
    QTest::keyClicks(form.date, QStringLiteral("010125"));
    QTest::keyClick(form.date, Qt::Key_Tab);
    EXPECT_EQ(form.date->DateValue(), QDate(2025, 1, 1));
}

// changed is raised once for each of the six keys. After Backspace leaves a single year digit, the
// date is expected to be 5 March 2022.
TEST(DateEdit, dateFollowsTheTypingAndChangeIsRaised)
{
    const FixedToday today(QDate(2024, 6, 1));
    DateDialog form;
    QSignalSpy changes(form.date, &TEvDateEdit::changed);
    QTest::keyClicks(form.date, QStringLiteral("050321"));
    EXPECT_EQ(form.date->DateValue(), QDate(2021, 3, 5)) << "a partly typed year completes from this year";
    EXPECT_EQ(changes.count(), 6);
    QTest::keyClick(form.date, Qt::Key_Backspace);
    EXPECT_EQ(form.date->DateValue(), QDate(2022, 3, 5));
}

// An invalid date text empties both the value and the edit's text, and an all-zero text counts as
// empty.
TEST(DateEdit, valueAndTextPropertiesRefreshTheText)
{
    const FixedToday today(QDate(2024, 6, 1));
    TEvDateEdit edit;
    EXPECT_TRUE(edit.DateEmpty());
    EXPECT_EQ(edit.DateText(), QStringLiteral("00/00/0000"));
    edit.setDateText(QStringLiteral("5/3/21"));
    EXPECT_EQ(edit.DateValue(), QDate(2021, 3, 5));
    EXPECT_EQ(edit.text(), QStringLiteral("05/03/2021"));
    edit.setDateValue(QDate(2019, 12, 31));
    EXPECT_EQ(edit.DateText(), QStringLiteral("31/12/2019"));
    edit.setDateText(QStringLiteral("31/02/2021"));
    EXPECT_TRUE(edit.DateEmpty());
    EXPECT_EQ(edit.text(), QString());
    edit.setText(QStringLiteral("00/00/0000"));
    EXPECT_TRUE(edit.DateEmpty());
}

// Text() reports the unfilled mask positions as blanks instead of the mask's fill character.
TEST(DateEdit, screensReadTheTextWithBlanksForAnEmptyMask)
{
    DateDialog form;
    EXPECT_EQ(form.date->Text(), QStringLiteral("  /  /    "));
    QTest::keyClicks(form.date, QStringLiteral("12"));
    EXPECT_EQ(form.date->Text(), QStringLiteral("12/  /    "));
}

// An all-zero date and a blank one must give identical pictures when not focused; a real date must
// look different.
TEST(DateEdit, emptyDateIsNotPaintedWhenUnfocused)
{
    DateDialog form;
    form.next->setFocus();
    TEvDateEdit zeros(&form.dialog);
    TEvDateEdit blank(&form.dialog);
    TEvDateEdit dated(&form.dialog);
    for (TEvDateEdit *edit : {&zeros, &blank, &dated}) {
        edit->resize(120, 22);
        edit->show();
    }
    zeros.setText(QStringLiteral("00/00/0000"));
    dated.setDateValue(QDate(2021, 3, 5));
    const QImage blankImage = blank.grab().toImage();
    EXPECT_EQ(zeros.grab().toImage(), blankImage);
    EXPECT_NE(dated.grab().toImage(), blankImage);
}

// A click inside an edit that already has the focus (a screen focused it
// after a warning) places the caret where digits can land: past the digits
// typed, at the first blank; among them, where it was clicked. The digits
// typed next all land.
TEST(DateEdit, digitsTypedAfterAClickInTheFocusedEditLand)
{
    struct Caso {
        const char *antes; // typed before the click
        int posicao;       // the click: at this character, or (-1) near the edit's right end
        const char *tecla; // typed after it
        QDate data;
    };
    const Caso casos[] = {
        {"", -1, "01032019", QDate(2019, 3, 1)},      // past the empty mask
        {"", 4, "01032019", QDate(2019, 3, 1)},       // inside the empty mask
        {"0103", -1, "2019", QDate(2019, 3, 1)},      // past the day and month
        {"01032019", 3, "04", QDate(2019, 4, 1)},     // on the month, replaced
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.antes);
        DateDialog form;
        form.date->setMinimumWidth(300);
        QTest::keyClicks(form.date, QString::fromLatin1(caso.antes));
        // The caret is moved to the target only to read its on-screen rectangle. It is then put
        // back at 0, so only the click decides where the caret goes.
        form.date->setCursorPosition(qMax(caso.posicao, 0));
        const QPoint ponto = caso.posicao >= 0 ? form.date->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()
                                               : QPoint(form.date->width() - 20, form.date->height() / 2);
        form.date->setCursorPosition(0);
        QTest::mouseClick(form.date, Qt::LeftButton, {}, ponto);
        QTest::keyClicks(form.date, QString::fromLatin1(caso.tecla));
        EXPECT_EQ(form.date->DateValue(), caso.data) << form.date->text().toStdString();
    }
}

// Return and keypad Enter are each expected to click the default button once, and never Cancel.
TEST(DateEdit, enterClicksTheDefaultButtonOnce)
{
    DateDialog form;
    QTest::keyClick(form.date, Qt::Key_Return);
    QTest::keyClick(form.date, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.okClicks, 2);
    EXPECT_EQ(form.cancelClicks, 0);
}

// When a filter on the edit takes Return, the default button must not be clicked as well.
TEST(DateEdit, enterHandledByTheScreenMovesOnWithoutClicking)
{
    DateDialog form;
    // A screen that moves on with Enter keeps the key to itself.
    struct MoveOn : QObject {
        QWidget *next = nullptr;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Return)
                return false;
            next->setFocus();
            return true;
        }
    } moveOn;
    moveOn.next = form.next;
    form.date->installEventFilter(&moveOn);
    QTest::keyClick(form.date, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.next->hasFocus());
    EXPECT_EQ(form.okClicks, 0);
}

// With no button marked "cancel", Esc rejects the dialog; once a button has the property, Esc
// clicks that button.
TEST(DateEdit, escRejectsTheDialogOrClicksItsCancelButton)
{
    {
        DateDialog form;
        QTest::keyClick(form.date, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.dialog.isVisible());
        EXPECT_EQ(form.dialog.result(), QDialog::Rejected);
    }
    DateDialog form;
    form.cancel->setProperty("cancel", true);
    QTest::keyClick(form.date, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.cancelClicks, 1);
    EXPECT_EQ(form.okClicks, 0);
}

// The default and "cancel" buttons belong to a widget inside an MDI sub-window, not to a top-level
// dialog, and both keys must still reach them.
TEST(DateEdit, enterAndEscReachTheButtonsOfAnMdiChild)
{
    QMainWindow main;
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto *child = new QWidget;
    auto *layout = new QVBoxLayout(child);
    auto *date = new TEvDateEdit(child);
    auto *ok = new QPushButton(QStringLiteral("&Gerar"), child);
    auto *cancel = new QPushButton(QStringLiteral("&Fechar"), child);
    layout->addWidget(date);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    ok->setDefault(true);
    cancel->setProperty("cancel", true);
    int okClicks = 0;
    int cancelClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelClicks; });
    area->addSubWindow(child)->show();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    date->setFocus();

    QTest::keyClick(date, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(okClicks, 1);
    QTest::keyClick(date, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(cancelClicks, 1);
    EXPECT_EQ(okClicks, 1);
}

// dialogsShown records the object name of each dialog that is run. With the button disabled, "c"
// opens nothing and does not reach the text, which stays at its empty mask "//".
TEST(DateEdit, letterCOpensTheCalendarEvenWithTheButtonHidden)
{
    testsupport::ScriptedInteraction interaction;
    DateDialog form;
    ASSERT_FALSE(form.date->ShowButton());
    QTest::keyClick(form.date, Qt::Key_C);
    ASSERT_EQ(interaction.dialogsShown.size(), 1u);
    EXPECT_EQ(interaction.dialogsShown.front(), QStringLiteral("FrmDateEdCal"));

    form.date->setEnabledBtn(false);
    QTest::keyClicks(form.date, QStringLiteral("c"));
    EXPECT_EQ(interaction.dialogsShown.size(), 1u) << "a disabled button opens nothing";
    EXPECT_EQ(form.date->text(), QStringLiteral("//")) << "the key is consumed";
}

// A set OnBtnClick handler is called with the edit instead of the calendar being opened.
TEST(DateEdit, buttonClickHandlerReplacesTheCalendar)
{
    testsupport::ScriptedInteraction interaction;
    DateDialog form;
    form.date->setShowButton(true);
    TEvCustomDateEdit *sender = nullptr;
    form.date->OnBtnClick = [&](TEvCustomDateEdit *edit) { sender = edit; };
    QTest::mouseClick(form.date->button(), Qt::LeftButton);
    EXPECT_EQ(sender, form.date);
    EXPECT_TRUE(interaction.dialogsShown.empty());
}

// The button is square and inside the edit, and the right text margin is at least as wide as the
// button, so text never runs under it.
TEST(DateEdit, buttonSitsAtTheRightEndAndKeepsTheTextClear)
{
    TEvDateEdit edit;
    edit.resize(120, 24);
    edit.show();
    EXPECT_FALSE(edit.button()->isVisible());
    edit.setShowButton(true);
    const QRect button = edit.button()->geometry();
    EXPECT_TRUE(edit.button()->isVisible());
    EXPECT_EQ(button.width(), button.height());
    EXPECT_LE(button.right(), edit.width() - 1);
    EXPECT_GE(edit.textMargins().right(), button.width());
    edit.setHintBtn(QStringLiteral("Calendário"));
    EXPECT_EQ(edit.button()->toolTip(), QStringLiteral("Calendário"));
}

// The expected image count is width over height for strips of 1 to 4 square images. A strip five
// squares wide, or a width that is not a multiple of the height, counts as one image. Setting an
// empty pixmap brings back the default 26×13 two-image glyph.
TEST(DateEdit, glyphStripGivesTheNumberOfImages)
{
    TEvDateEdit edit;
    EXPECT_EQ(edit.button()->numGlyphs(), 2) << "the default picture holds two images";
    const struct {
        QSize size;
        int images;
    } cases[] = {{{13, 13}, 1}, {{39, 13}, 3}, {{52, 13}, 4}, {{65, 13}, 1}, {{30, 13}, 1}};
    for (const auto &c : cases) {
        QPixmap glyph(c.size);
        glyph.fill(Qt::red);
        edit.setGlyph(glyph);
        EXPECT_EQ(edit.button()->numGlyphs(), c.images) << c.size.width();
    }
    edit.setGlyph(QPixmap());
    EXPECT_EQ(edit.Glyph().size(), QSize(26, 13));
}

// Turning the century off gives a two-digit year mask and text. A null base character falls back
// to '_', and any new base character is written into the mask.
TEST(DateEdit, baseCharAndCenturyReapplyTheMask)
{
    TEvDateEdit edit;
    edit.setDateValue(QDate(2021, 3, 5));
    edit.setCentury(false);
    EXPECT_EQ(edit.inputMask(), QStringLiteral("00/00/00;_"));
    EXPECT_EQ(edit.text(), QStringLiteral("05/03/21"));
    edit.setBaseChar(QChar());
    EXPECT_EQ(edit.BaseChar(), QLatin1Char('_'));
    edit.setBaseChar(QLatin1Char('#'));
    EXPECT_EQ(edit.inputMask(), QStringLiteral("00/00/00;#"));
}

} // namespace
