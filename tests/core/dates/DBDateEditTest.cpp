/*
 * Exercises the data-aware date edit bound to the DATA field of an in-memory dataset. It covers
 * showing the current record, entering edit state when the user types, writing the field only on
 * leaving, refusing invalid dates, Esc showing the field again, the default button, read-only
 * states and the separate data-aware calendar. Register builds the dataset and the form in its
 * constructor, and its helpers type over the edit and Tab away. The destructor detaches the edit
 * before the members are destroyed.
 */
#include "tests/core/support/QtPrinters.h"
#include "core/dates/TEvBtnDateEdit.h"
#include "core/dates/TEvDBDateEdit.h"
#include "core/dates/TFrmDateEdCal.h"
#include "platform/data/DataSet.h"
#include "tests/support/ScriptedInteraction.h"

#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Pins the date clock while it lives, so that completions from "today" are repeatable.
class FixedToday {
public:
    explicit FixedToday(QDate day) { EvDateText::setClock([day] { return day; }); }
    ~FixedToday() { EvDateText::setClock({}); }
};

/// A register-like form: an in-memory table of two records (the second
/// without a date), a data-aware date edit on its DATA field, a second edit
/// to move to and an OK button that counts its clicks.
struct Register {
    data::DataSet table{QStringLiteral("cdsAgrupamento")};
    QDialog form;
    TEvDBDateEdit *date = new TEvDBDateEdit(&form);
    QLineEdit *next = new QLineEdit(&form);
    QPushButton *ok = new QPushButton(QStringLiteral("&Ok"), &form);
    int okClicks = 0;
    testsupport::ScriptedInteraction interaction;

    explicit Register(bool autoEdit = true)
    {
        table.addField(data::FieldDef(QStringLiteral("CODIGO"), data::FieldType::Integer));
        table.addField(data::FieldDef(QStringLiteral("DATA"), data::FieldType::Date));
        table.createDataSet();
        table.appendRecord({fb::Value(1), fb::Value(QDate(2019, 1, 31))});
        table.appendRecord({fb::Value(2), fb::Value()});
        // Merging the change log makes the two appended rows the stored state, and first() makes
        // row 1, with its date, the current record.
        table.mergeChangeLog();
        table.first();

        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(date);
        layout->addWidget(next);
        layout->addWidget(ok);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        // The second argument is the auto-edit flag; when it is false, typing does not put a
        // browsing dataset into edit (see the test without auto-edit).
        date->setDataSource(&table, autoEdit);
        date->setDataField(QStringLiteral("DATA"));
        form.show();
        form.activateWindow();
        // The form must be active for focus and key clicks to reach its widgets.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // Focus starts on the other edit, so type() gives the date edit a real focus-in.
        next->setFocus();
    }
    ~Register() { date->setDataSource(nullptr); }

    QDate field() const { return table.fieldByName(QStringLiteral("DATA")).asDate(); }
    bool fieldIsNull() const { return table.fieldByName(QStringLiteral("DATA")).isNull(); }

    /// Focuses the edit, selects everything and types `keys` over it.
    void type(const QString &keys)
    {
        date->setFocus();
        date->selectAll();
        // Delete after selectAll clears the whole mask, so the keys typed next start from the
        // first position.
        QTest::keyClick(date, Qt::Key_Delete);
        QTest::keyClicks(date, keys);
    }
    // Leaving with Tab is what writes the typed date into the field.
    void leave() { QTest::keyClick(date, Qt::Key_Tab); }
};

TEST(DBDateEdit, showsTheFieldOfTheCurrentRecord)
{
    Register r;
    EXPECT_EQ(r.date->text(), QStringLiteral("31/01/2019"));
    EXPECT_EQ(r.date->DateValue(), QDate(2019, 1, 31));
    EXPECT_TRUE(r.date->isReadOnly()) << "browsing: read-only until the user edits";
    r.table.next();
    EXPECT_TRUE(r.date->DateEmpty());
    r.table.first();
    EXPECT_EQ(r.date->text(), QStringLiteral("31/01/2019"));
}

// Typing moves the dataset into Edit at once, but the field keeps its old value until the focus
// leaves.
TEST(DBDateEdit, typingEditsTheRecordAndLeavingWritesTheField)
{
    const FixedToday today(QDate(2024, 1, 31));
    Register r;
    r.type(QStringLiteral("05032021"));
    EXPECT_EQ(r.table.state(), data::DataSetState::Edit);
    EXPECT_EQ(r.date->text(), QStringLiteral("05/03/2021"));
    EXPECT_EQ(r.field(), QDate(2019, 1, 31)) << "written on leaving";
    r.leave();
    EXPECT_TRUE(r.next->hasFocus());
    EXPECT_EQ(r.field(), QDate(2021, 3, 5));
    r.table.post();
    EXPECT_EQ(r.field(), QDate(2021, 3, 5));
}

// Under a US English default locale, "05/03/2021" is still read as 5 March. The scope ends the
// Register before the saved locale is restored.
TEST(DBDateEdit, dayComesFirstWhateverTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        Register r;
        r.type(QStringLiteral("05/03/2021"));
        r.leave();
        EXPECT_EQ(r.field(), QDate(2021, 3, 5));
    }
    QLocale::setDefault(saved);
}

// One typed text: the keys, whether the edit assumes defaults for missing parts, whether leaving
// succeeds and writes, and the value expected in the field.
struct WriteCase {
    const char *keys;
    bool assumeDefault;
    bool written;
    QDate date; // null: the field is NULL
};

class DBDateEditWrites : public ::testing::TestWithParam<WriteCase> {};

// When the text is refused, the focus stays in the edit, OnDateError is called once, and the
// record keeps 31/01/2019.
TEST_P(DBDateEditWrites, emptyInvalidAndCompletedDates)
{
    const FixedToday today(QDate(2024, 1, 31));
    const WriteCase &c = GetParam();
    Register r;
    r.date->setAssumeDefault(c.assumeDefault);
    int dateErrors = 0;
    r.date->OnDateError = [&](TEvCustomDateEdit *) { ++dateErrors; };
    r.type(QString::fromLatin1(c.keys));
    r.leave();
    EXPECT_EQ(r.next->hasFocus(), c.written);
    EXPECT_EQ(dateErrors, c.written ? 0 : 1);
    if (c.written) {
        EXPECT_EQ(r.fieldIsNull(), c.date.isNull());
        EXPECT_EQ(r.field(), c.date);
    } else {
        EXPECT_EQ(r.field(), QDate(2019, 1, 31)) << "the record stays untouched";
        EXPECT_TRUE(r.date->hasFocus());
    }
}

// Zeros with defaults and an empty text both write NULL. 31/04 is completed to 30/04. "/02" on the
// pinned day of 31 January 2024 gives 29 February 2024. Without defaults, 31/02 and a date with no
// year are refused.
INSTANTIATE_TEST_SUITE_P(Texts, DBDateEditWrites,
                         ::testing::Values(WriteCase{"00000000", true, true, QDate()},
                                           WriteCase{"", false, true, QDate()},
                                           WriteCase{"31042021", true, true, QDate(2021, 4, 30)},
                                           WriteCase{"/02", true, true, QDate(2024, 2, 29)},
                                           WriteCase{"31022021", false, false, QDate()},
                                           WriteCase{"0503", false, false, QDate()}));

// Esc puts the field's value back in the edit and selects all of it; the field itself is not
// changed.
TEST(DBDateEdit, escShowsTheFieldAgain)
{
    Register r;
    r.type(QStringLiteral("05032021"));
    QTest::keyClick(r.date, Qt::Key_Escape);
    EXPECT_EQ(r.date->text(), QStringLiteral("31/01/2019"));
    EXPECT_EQ(r.date->selectedText(), r.date->displayText());
    r.leave();
    EXPECT_EQ(r.field(), QDate(2019, 1, 31));
}

TEST(DBDateEdit, enterClicksTheDefaultButtonOnce)
{
    Register r;
    r.date->setFocus();
    QTest::keyClick(r.date, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(r.okClicks, 1);
}

// Without auto-edit, a browsing dataset ignores both the typing and the calendar. Once
// table.edit() is called, the edit stops being read-only and writes as usual.
TEST(DBDateEdit, withoutAutoEditNothingEditsABrowsingDataset)
{
    Register r(false);
    r.type(QStringLiteral("05032021"));
    EXPECT_EQ(r.table.state(), data::DataSetState::Browse);
    EXPECT_EQ(r.date->text(), QStringLiteral("31/01/2019"));
    r.date->ShowCalendar();
    EXPECT_FALSE(TFrmDateEdCal::instance(TFrmDateEdCal::Unit::DataAware).isVisible());

    r.table.edit();
    EXPECT_FALSE(r.date->isReadOnly());
    r.type(QStringLiteral("06032021"));
    r.leave();
    EXPECT_EQ(r.field(), QDate(2021, 3, 6));
}

// The readOnly property keeps the dataset browsing while the user types; clearing it lets typing
// start an edit again.
TEST(DBDateEdit, readOnlyPropertyKeepsTheFieldAsItIs)
{
    Register r;
    r.date->setProperty("readOnly", true);
    EXPECT_TRUE(r.date->ReadOnly());
    r.type(QStringLiteral("05032021"));
    EXPECT_EQ(r.table.state(), data::DataSetState::Browse);
    EXPECT_EQ(r.date->text(), QStringLiteral("31/01/2019"));
    r.date->setProperty("readOnly", false);
    r.type(QStringLiteral("05032021"));
    EXPECT_EQ(r.table.state(), data::DataSetState::Edit);
}

// A post while the edit still has the focus stores the typed date and keeps it shown.
TEST(DBDateEdit, postWhileTheEditHasFocusKeepsTheTypedDate)
{
    const FixedToday today(QDate(2024, 1, 31));
    Register r;
    r.type(QStringLiteral("05032021"));
    r.table.post();
    EXPECT_TRUE(r.date->hasFocus());
    EXPECT_EQ(r.table.state(), data::DataSetState::Browse);
    EXPECT_EQ(r.field(), QDate(2021, 3, 5));
    EXPECT_EQ(r.date->text(), QStringLiteral("05/03/2021"));
}

// Setting another field while the date is half typed leaves the partial text alone; cancelling the
// record shows the stored field again.
TEST(DBDateEdit, anotherFieldSetWhileTypingKeepsTheTypedDate)
{
    Register r;
    r.type(QStringLiteral("0503"));
    r.table.fieldByName(QStringLiteral("CODIGO")).setAsInteger(7);
    EXPECT_EQ(r.date->text(), QStringLiteral("05/03/"));
    r.table.cancel();
    EXPECT_EQ(r.date->text(), QStringLiteral("31/01/2019")) << "a cancelled edit shows the field again";
}

// An edit with no field, or bound to a field name the dataset lacks, disables its button and stays
// read-only or empty.
TEST(DBDateEdit, buttonWorksOnlyWithALinkedField)
{
    TEvDBDateEdit unlinked;
    EXPECT_FALSE(unlinked.EnabledBtn());
    EXPECT_TRUE(unlinked.isReadOnly());
    Register r;
    EXPECT_TRUE(r.date->EnabledBtn());
    r.date->setDataField(QStringLiteral("NAO_EXISTE"));
    EXPECT_FALSE(r.date->EnabledBtn());
    EXPECT_TRUE(r.date->text().isEmpty());
}

// The data-aware calendar is a different instance from the plain one and is shown without
// modality, so it is driven directly. Left moves from 31 to 30 January.
TEST(DBDateEdit, calendarChoiceEditsTheRecord)
{
    Register r;
    r.date->setShowButton(true);
    QTest::mouseClick(r.date->button(), Qt::LeftButton);
    TFrmDateEdCal &calendar = TFrmDateEdCal::instance(TFrmDateEdCal::Unit::DataAware);
    ASSERT_TRUE(calendar.isVisible()) << "shown without modality";
    EXPECT_NE(&calendar, &TFrmDateEdCal::instance(TFrmDateEdCal::Unit::Plain));
    EXPECT_EQ(calendar.activeDate(), QDate(2019, 1, 31));
    QTest::keyClick(calendar.StrGrid, Qt::Key_Left);
    QTest::keyClick(calendar.StrGrid, Qt::Key_Return);
    EXPECT_FALSE(calendar.isVisible());
    EXPECT_EQ(r.table.state(), data::DataSetState::Edit);
    EXPECT_EQ(r.date->text(), QStringLiteral("30/01/2019"));
    // The calendar took activation, so the form is activated again before Tab can leave the edit.
    r.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&r.form));
    r.leave();
    EXPECT_EQ(r.field(), QDate(2019, 1, 30));
}

} // namespace
