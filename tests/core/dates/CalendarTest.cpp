/*
 * Drives the one shared calendar dialog that plain date edits open. The tests cover the grid
 * starting on the Sunday before the 1st, stepping by month, year or decade, choosing with keys or
 * the mouse, placement beside the edit, dragging, auto-hide, and sizing at several fonts.
 * withCalendar makes the edit's ShowCalendar go through a scripted interaction. Its onDialog
 * callback shows the dialog, runs the test's checks while it is visible, then closes it and
 * returns its result. FixedToday pins the clock that the date text uses, so that tests about
 * "today" do not depend on the real date.
 */
#include "tests/core/support/QtPrinters.h"
#include "core/dates/TEvDateEdit.h"
#include "core/dates/TFrmDateEdCal.h"
#include "tests/support/ScriptedInteraction.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Replaces the date clock with one fixed day for the object's lifetime; the destructor puts back
// the default clock with an empty function.
class FixedToday {
public:
    explicit FixedToday(QDate day) { EvDateText::setClock([day] { return day; }); }
    ~FixedToday() { EvDateText::setClock({}); }
};

/// Opens the plain edit's calendar on `date` and hands it to `drive`
/// while it is shown, as the modal seam would.
void withCalendar(TEvDateEdit &edit, const std::function<void(TFrmDateEdCal &)> &drive)
{
    // While this object lives, a dialog that ShowCalendar runs goes to onDialog instead of
    // blocking, so the checks run while the calendar is shown.
    testsupport::ScriptedInteraction interaction;
    interaction.onDialog = [&](QDialog &dialog) {
        // The only dialog a plain edit's ShowCalendar runs here is the calendar, so the cast is
        // expected to hold.
        auto &calendar = static_cast<TFrmDateEdCal &>(dialog);
        calendar.show();
        drive(calendar);
        // Closes the calendar after the checks and returns whatever result they left, as the
        // outcome of the dialog run.
        calendar.close();
        return calendar.result();
    };
    edit.ShowCalendar();
}

// The centre of a cell's visual rectangle in viewport coordinates, which is where mouse clicks
// sent to the grid's viewport land.
QPoint cellCentre(QTableWidget *grid, int row, int column)
{
    return grid->visualItemRect(grid->item(row, column)).center();
}

// 1 September 2024 is a Sunday, so cell (0,0) is the 1st. Cell (5,6) is the 42nd cell, 41 days on:
// 30 days reach 1 October and 11 more reach the 12th. The 15th is offset 14, which is row 2,
// column 0.
TEST(Calendar, monthStartingOnSundayBeginsWithTheFirstInTheFirstCell)
{
    TEvDateEdit edit;
    edit.setDateValue(QDate(2024, 9, 15));
    withCalendar(edit, [](TFrmDateEdCal &calendar) {
        EXPECT_EQ(calendar.cellDate(0, 0), QDate(2024, 9, 1));
        EXPECT_EQ(calendar.cellDate(5, 6), QDate(2024, 10, 12)) << "day 42 counted from the 1st";
        EXPECT_EQ(calendar.StrGrid->item(5, 6)->text(), QStringLiteral("12"));
        EXPECT_EQ(calendar.PanMonth->text(), QStringLiteral("Setembro/2024"));
        EXPECT_EQ(calendar.StrGrid->currentRow(), 2);
        EXPECT_EQ(calendar.StrGrid->currentColumn(), 0);
        EXPECT_EQ(calendar.StrGrid->horizontalHeaderItem(0)->text(), QStringLiteral("dom"));
        EXPECT_EQ(calendar.StrGrid->horizontalHeaderItem(6)->text(), QStringLiteral("sáb"));
        EXPECT_NE(calendar.StrGrid->item(5, 6)->foreground().color(), calendar.StrGrid->item(2, 0)->foreground().color())
            << "days of another month are greyed";
    });
}

// 1 March 2024 is a Friday, so the grid begins four days earlier on Sunday 25 February, and the
// current cell is column 5 of row 0.
TEST(Calendar, gridStartsOnTheSundayBeforeTheFirst)
{
    TEvDateEdit edit;
    edit.setDateValue(QDate(2024, 3, 1));
    withCalendar(edit, [](TFrmDateEdCal &calendar) {
        EXPECT_EQ(calendar.cellDate(0, 0), QDate(2024, 2, 25));
        EXPECT_EQ(calendar.StrGrid->currentColumn(), 5);
        EXPECT_EQ(calendar.PanMonth->text(), QStringLiteral("Março/2024"));
    });
}

// After the click the grid is rebuilt for October. 1 October 2024 is a Tuesday, so cell (0,0)
// becomes Sunday 29 September.
TEST(Calendar, clickingAGreyDayOfTheNextMonthSwitchesMonth)
{
    TEvDateEdit edit;
    edit.setDateValue(QDate(2024, 9, 15));
    withCalendar(edit, [](TFrmDateEdCal &calendar) {
        QTest::mouseClick(calendar.StrGrid->viewport(), Qt::LeftButton, {}, cellCentre(calendar.StrGrid, 5, 6));
        EXPECT_EQ(calendar.activeDate(), QDate(2024, 10, 12));
        EXPECT_EQ(calendar.cellDate(0, 0), QDate(2024, 9, 29));
        EXPECT_EQ(calendar.PanMonth->text(), QStringLiteral("Outubro/2024"));
        EXPECT_EQ(calendar.cellDate(calendar.StrGrid->currentRow(), calendar.StrGrid->currentColumn()),
                  QDate(2024, 10, 12));
    });
}

// One stepper click: the starting date, which arrow is used (true for the right arrow), the
// modifiers held, and the expected resulting date.
struct StepCase {
    QDate from;
    bool right;
    Qt::KeyboardModifiers modifiers;
    QDate to;
};

// A plain click moves one month and clamps the day, so 31 January gives 29 February in 2024 and 28
// February in 2023. Shift moves one year, so 29 February 2024 gives 28 February 2025. Control
// moves ten years.
TEST(Calendar, stepperMovesMonthYearOrDecade)
{
    const StepCase cases[] = {
        {QDate(2024, 1, 31), true, Qt::NoModifier, QDate(2024, 2, 29)},
        {QDate(2023, 1, 31), true, Qt::NoModifier, QDate(2023, 2, 28)},
        {QDate(2024, 12, 10), true, Qt::NoModifier, QDate(2025, 1, 10)},
        {QDate(2024, 1, 10), false, Qt::NoModifier, QDate(2023, 12, 10)},
        {QDate(2024, 5, 10), true, Qt::ShiftModifier, QDate(2025, 5, 10)},
        {QDate(2024, 2, 29), true, Qt::ShiftModifier, QDate(2025, 2, 28)},
        {QDate(2024, 5, 10), false, Qt::ControlModifier, QDate(2014, 5, 10)},
    };
    for (const StepCase &c : cases) {
        TEvDateEdit edit;
        edit.setDateValue(c.from);
        withCalendar(edit, [&](TFrmDateEdCal &calendar) {
            // The two arrows are found by object name inside the UpDownMonth widget.
            auto *arrow = calendar.UpDownMonth->findChild<QToolButton *>(
                c.right ? QStringLiteral("UpDownMonthRight") : QStringLiteral("UpDownMonthLeft"));
            ASSERT_TRUE(arrow);
            QTest::mouseClick(arrow, Qt::LeftButton, c.modifiers);
            EXPECT_EQ(calendar.activeDate(), c.to) << c.from.toString(Qt::ISODate).toStdString();
        });
    }
}

// Right moves the highlight one day, and Return closes the calendar and writes that day into the
// edit in dd/MM/yyyy form.
TEST(Calendar, enterOnTheGridHandsTheDayToTheEdit)
{
    TEvDateEdit edit;
    edit.setDateValue(QDate(2024, 9, 15));
    bool closed = false;
    withCalendar(edit, [&](TFrmDateEdCal &calendar) {
        calendar.StrGrid->setFocus();
        QTest::keyClick(calendar.StrGrid, Qt::Key_Right);
        EXPECT_EQ(calendar.activeDate(), QDate(2024, 9, 16));
        QTest::keyClick(calendar.StrGrid, Qt::Key_Return);
        closed = !calendar.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(edit.DateValue(), QDate(2024, 9, 16));
    EXPECT_EQ(edit.text(), QStringLiteral("16/09/2024"));
}

// The first run shows that Esc closes the calendar without changing the edit. Cell (0,3) of
// September 2024 is Wednesday the 4th, because the 1st is in column 0.
TEST(Calendar, doubleClickChoosesAndEscClosesWithoutChoosing)
{
    TEvDateEdit edit;
    edit.setDateValue(QDate(2024, 9, 15));
    withCalendar(edit, [](TFrmDateEdCal &calendar) {
        QTest::keyClick(calendar.StrGrid, Qt::Key_Down);
        QTest::keyClick(calendar.StrGrid, Qt::Key_Escape);
        EXPECT_FALSE(calendar.isVisible());
    });
    EXPECT_EQ(edit.DateValue(), QDate(2024, 9, 15));

    withCalendar(edit, [](TFrmDateEdCal &calendar) {
        // A double click arrives after the press and release of its first click.
        const QPoint day = cellCentre(calendar.StrGrid, 0, 3);
        QTest::mouseClick(calendar.StrGrid->viewport(), Qt::LeftButton, {}, day);
        EXPECT_TRUE(calendar.isVisible()) << "a single click only highlights";
        QTest::mouseDClick(calendar.StrGrid->viewport(), Qt::LeftButton, {}, day);
        EXPECT_FALSE(calendar.isVisible());
    });
    EXPECT_EQ(edit.DateValue(), QDate(2024, 9, 4));
}

// An empty edit opens on the pinned day, and closing without a choice leaves the edit empty.
TEST(Calendar, anEmptyEditOpensOnToday)
{
    const FixedToday today(QDate(2024, 7, 4));
    TEvDateEdit edit;
    withCalendar(edit, [](TFrmDateEdCal &calendar) { EXPECT_EQ(calendar.activeDate(), QDate(2024, 7, 4)); });
    EXPECT_TRUE(edit.DateEmpty());
}

// The desktop is 800×600. The first case expects the calendar two pixels left of the edit and 18
// below its top. The second would overrun the right edge, so the calendar is aligned to the edit's
// right end. The third would overrun the bottom, so it is placed above the edit.
TEST(Calendar, opensBesideTheEditOrLeftAndAboveItAtTheDesktopEdge)
{
    const QRect desktop(0, 0, 800, 600);
    const QSize edit(100, 21);
    const QSize calendar(179, 131);
    EXPECT_EQ(TFrmDateEdCal::placement(QPoint(50, 40), edit, calendar, desktop), QPoint(48, 58));
    EXPECT_EQ(TFrmDateEdCal::placement(QPoint(700, 40), edit, calendar, desktop), QPoint(700 + 100 - 179 - 2, 58));
    EXPECT_EQ(TFrmDateEdCal::placement(QPoint(50, 500), edit, calendar, desktop), QPoint(48, 500 - 131 - 2));
    EXPECT_EQ(TFrmDateEdCal::placement(QPoint(621, 469), edit, calendar, desktop), QPoint(619, 487));
}

// Pressing on the month caption and moving the mouse by (20,10) is expected to move the whole
// window by the same amount.
TEST(Calendar, isDraggedByItsMonthCaption)
{
    TEvDateEdit edit;
    withCalendar(edit, [](TFrmDateEdCal &calendar) {
        const QPoint start = calendar.pos();
        QTest::mousePress(calendar.PanMonth, Qt::LeftButton, {}, QPoint(10, 5));
        QTest::mouseMove(calendar.PanMonth, QPoint(30, 15));
        QTest::mouseRelease(calendar.PanMonth, Qt::LeftButton, {}, QPoint(30, 15));
        EXPECT_EQ(calendar.pos(), start + QPoint(20, 10));
    });
}

// With auto-hide on, losing activation closes the calendar; with it off, the calendar stays shown.
TEST(Calendar, closesWhenItLosesActivationUnlessTheEditKeepsIt)
{
    for (const bool autoHide : {true, false}) {
        TEvDateEdit edit;
        edit.setAutoHideCalendar(autoHide);
        withCalendar(edit, [&](TFrmDateEdCal &calendar) {
            // What the window system sends when the user clicks elsewhere.
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(&calendar, &deactivate);
            EXPECT_EQ(calendar.isVisible(), !autoHide);
        });
    }
}

// Both edits get the same dialog object. ownerEdit follows the edit that opened it last, and the
// dialog keeps at least its 179×131 size.
TEST(Calendar, oneCalendarServesEveryPlainEdit)
{
    TEvDateEdit first;
    TEvDateEdit second;
    const TFrmDateEdCal *shown[2] = {};
    withCalendar(first, [&](TFrmDateEdCal &calendar) { shown[0] = &calendar; });
    withCalendar(second, [&](TFrmDateEdCal &calendar) {
        shown[1] = &calendar;
        EXPECT_EQ(calendar.ownerEdit(), &second);
        EXPECT_GE(calendar.width(), 179);
        EXPECT_GE(calendar.height(), 131);
    });
    EXPECT_EQ(shown[0], shown[1]);
}

/// Whether `inner` lies whole inside `outer`, with a message naming `what`.
::testing::AssertionResult shownWhole(const QRect &inner, const QRect &outer, const QString &what)
{
    if (outer.contains(inner))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what.toStdString() << " is cut";
}

// At the calendar's own font, at the desktop's and at larger ones (and in
// bold, as the focus colouring may set it), every day name and every day of
// the six weeks shows whole: Saturday and the last week can be picked.
TEST(Calendar, showsAllSevenColumnsAndSixWeeksAtAnyFont)
{
    TEvDateEdit edit;
    edit.setDateValue(QDate(2019, 3, 15));
    // The instance is shared by every test, so its own font is saved here and restored at the end.
    const QFont ownFont = TFrmDateEdCal::instance(TFrmDateEdCal::Unit::Plain).font();
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPointSize(12);
    QFont large = QApplication::font();
    large.setPointSize(16);
    QFont largest = QApplication::font();
    largest.setPixelSize(32);
    // The size label prints both the point and the pixel size, because Qt reports -1 for whichever
    // of the two a font was not given.
    for (const QFont &font : {ownFont, QApplication::font(), bold, large, largest}) {
        TFrmDateEdCal::instance(TFrmDateEdCal::Unit::Plain).setFont(font);
        withCalendar(edit, [&](TFrmDateEdCal &calendar) {
            const QString size = QString::number(font.pointSize()) + QStringLiteral("pt/")
                                 + QString::number(font.pixelSize()) + QStringLiteral("px");
            QTableWidget *grid = calendar.StrGrid;
            QHeaderView *names = grid->horizontalHeader();
            EXPECT_TRUE(shownWhole(grid->geometry(), calendar.PanBack->contentsRect(), u"the grid at "_s + size));
            EXPECT_TRUE(shownWhole(calendar.BtnClose->geometry(), calendar.PanMonth->rect(), u"close at "_s + size));
            for (int column = 0; column < 7; ++column) {
                const QString name = grid->horizontalHeaderItem(column)->text();
                const QRect section(names->sectionViewportPosition(column), 0, names->sectionSize(column),
                                    names->height());
                EXPECT_TRUE(shownWhole(section, names->rect(), name + u" at "_s + size));
                // Each day name must fit in its header section, not only lie inside the header.
                EXPECT_LE(names->fontMetrics().horizontalAdvance(name), section.width()) << name.toStdString();
                for (int row = 0; row < 6; ++row) {
                    const QRect cell = grid->visualItemRect(grid->item(row, column));
                    EXPECT_TRUE(shownWhole(cell, grid->viewport()->rect(),
                                           u"day %1,%2 at "_s.arg(row).arg(column) + size));
                    EXPECT_GE(cell.height(), grid->fontMetrics().height());
                    // "28" serves as the width of a two-digit day number that a cell must be able
                    // to show.
                    EXPECT_GE(cell.width(), grid->fontMetrics().horizontalAdvance(u"28"_s));
                }
            }
            // The last Saturday is picked by a click.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 5, 6));
            EXPECT_EQ(calendar.activeDate(), QDate(2019, 4, 6)) << size.toStdString();
            calendar.step(-1, {});
        });
    }
    // Restores the shared instance's font so later tests start from it.
    TFrmDateEdCal::instance(TFrmDateEdCal::Unit::Plain).setFont(ownFont);
}

// A font set on the grid itself while the calendar is shown must still leave the last cell whole
// and the grid inside the dialog.
TEST(Calendar, aFontGivenToTheGridWhileShownStillShowsEveryDay)
{
    TEvDateEdit edit;
    edit.setDateValue(QDate(2019, 3, 15));
    withCalendar(edit, [](TFrmDateEdCal &calendar) {
        QFont focused = calendar.StrGrid->font(); // what the focus colouring may set
        focused.setBold(true);
        focused.setPointSize(18);
        calendar.StrGrid->setFont(focused);
        const QRect lastSaturday = calendar.StrGrid->visualItemRect(calendar.StrGrid->item(5, 6));
        EXPECT_TRUE(shownWhole(lastSaturday, calendar.StrGrid->viewport()->rect(), u"the last Saturday"_s));
        EXPECT_GE(lastSaturday.width(), calendar.StrGrid->fontMetrics().horizontalAdvance(u"28"_s));
        EXPECT_TRUE(shownWhole(calendar.StrGrid->geometry(), calendar.rect(), u"the grid"_s));
    });
    // Resets the grid font on the shared instance, which outlives this test.
    TFrmDateEdCal::instance(TFrmDateEdCal::Unit::Plain).StrGrid->setFont(QFont());
}

// Esc in the calendar closes it and leaves the form behind open, whether
// the calendar has the keyboard or the window manager left the keys with
// the edit that opened it.
TEST(Calendar, escClosesTheCalendarOnlyNeverTheFormBehind)
{
    for (const bool keysInTheCalendar : {true, false}) {
        QDialog form;
        auto *edit = new TEvDateEdit(&form);
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        auto *cancel = new QPushButton(u"Cancelar"_s);
        // The "cancel" property marks the button that Esc is expected to click when no calendar is
        // open.
        cancel->setProperty("cancel", true);
        layout->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, &form, &QDialog::reject);
        form.show();
        edit->setFocus();
        withCalendar(*edit, [&](TFrmDateEdCal &calendar) {
            // Sends Esc either to the calendar's grid or to the edit that opened it, to cover both
            // places the keys can be.
            QTest::keyClick(keysInTheCalendar ? static_cast<QWidget *>(calendar.StrGrid) : edit, Qt::Key_Escape);
            EXPECT_FALSE(calendar.isVisible());
        });
        QCoreApplication::processEvents(); // the form's keys are posted
        EXPECT_TRUE(form.isVisible()) << (keysInTheCalendar ? "keys in the calendar" : "keys left in the edit");
        // With the calendar gone, the same key must now reach the form's cancel button and close
        // the form.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.isVisible()) << "with no calendar open, Esc still cancels the form";
    }
}

} // namespace
