/*
 * Checks EvDateText, which turns typed day/month/year text into a normalized string, a QDate and a
 * completed default. Today's date is pinned through a replaceable clock. The table test normalizes
 * each typed text, then asks isEmpty and isValid about the normalized form, parses the raw text
 * and, where a row gives a completion, completes the normalized one. The other tests cover month
 * lengths, edit masks and formats for four- and two-digit years, and day-first reading under a
 * month-first locale.
 */
#include "tests/core/support/QtPrinters.h"
#include "core/dates/EvDateText.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

/// Fixes the edits' today for one test.
class FixedToday {
public:
    // Installs a clock that returns the given day, so pivots and completions do not depend on the
    // real date. The destructor hands setClock an empty function, so the pin lasts only while the
    // guard is alive.
    explicit FixedToday(QDate day) { EvDateText::setClock([day] { return day; }); }
    ~FixedToday() { EvDateText::setClock({}); }
};

// One table row: the typed text and the century pivot go in, and the remaining fields are the
// expected results.
struct TextCase {
    const char *typed;
    int overCentury;
    // Pivot for two-digit years. With 30, years 25 and 30 land in 2025 and 2030, while 31 and 98
    // land in 1931 and 1998. With 0, 98 becomes 2098.
    const char *normalized;
    bool empty;
    bool valid;
    QDate parsed;      // null: the empty date
    const char *completed; // what AssumeDefault makes of it ("" when not applied)
};

class DateTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(DateTextTable, normalisesTestsParsesAndCompletes)
{
    // Every row is judged as of 31 January 2024. Completions that fill a blank year with 2024, or
    // a blank day with the last day of February 2024 (the 29th), depend on this day.
    const FixedToday today(QDate(2024, 1, 31));
    const TextCase &c = GetParam();
    const EvDateText rules(true, c.overCentury);
    const QString normalized = rules.normalize(QString::fromUtf8(c.typed));
    EXPECT_EQ(normalized, QString::fromLatin1(c.normalized));
    EXPECT_EQ(EvDateText::isEmpty(normalized), c.empty);
    EXPECT_EQ(EvDateText::isValid(normalized), c.valid);
    // parse gets the raw typed text rather than the normalized one, so each row also checks that
    // parsing reaches the same date without the caller normalizing first.
    EXPECT_EQ(rules.parse(QString::fromUtf8(c.typed)), c.parsed);
    // An empty expected completion means the row has nothing to check here. Blank rows and most
    // already-valid rows leave it empty.
    if (*c.completed) {
        EXPECT_EQ(rules.complete(normalized), QString::fromLatin1(c.completed));
    }
}

// Example: "5/3/21" pads to 05/03, and 21 with pivot 0 becomes 2021, parsing to 5 March 2021.
// "29/02/2023" keeps its text but is invalid, and completion clamps the day to 28. "15/13/2021"
// clamps the month to 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTextTable,
    ::testing::Values(
        TextCase{"5/3/21", 0, "05/03/2021", false, true, QDate(2021, 3, 5), "05/03/2021"},
        TextCase{"05/03/21", 0, "05/03/2021", false, true, QDate(2021, 3, 5), ""},
        TextCase{"12", 0, "12/00/0000", false, false, QDate(), "12/01/2024"},
        TextCase{"29/02/2023", 0, "29/02/2023", false, false, QDate(), "28/02/2023"},
        TextCase{"29/02/2024", 0, "29/02/2024", false, true, QDate(2024, 2, 29), ""},
        TextCase{"29/02/2000", 0, "29/02/2000", false, true, QDate(2000, 2, 29), ""},
        TextCase{"29/02/1900", 0, "29/02/1900", false, false, QDate(), "28/02/1900"},
        // Both sides of a pivot of 30: above it the century before, up to it this one.
        TextCase{"01/01/98", 30, "01/01/1998", false, true, QDate(1998, 1, 1), ""},
        TextCase{"01/01/25", 30, "01/01/2025", false, true, QDate(2025, 1, 1), ""},
        TextCase{"01/01/30", 30, "01/01/2030", false, true, QDate(2030, 1, 1), ""},
        TextCase{"01/01/31", 30, "01/01/1931", false, true, QDate(1931, 1, 1), ""},
        TextCase{"01/01/98", 0, "01/01/2098", false, true, QDate(2098, 1, 1), ""},
        TextCase{"01/01/198", 30, "01/01/2198", false, true, QDate(2198, 1, 1), ""},
        TextCase{"31/04/2021", 0, "31/04/2021", false, false, QDate(), "30/04/2021"},
        TextCase{"15/13/2021", 0, "15/13/2021", false, false, QDate(), "15/12/2021"},
        // Blank day on the 31st: the last day of February.
        TextCase{"  /02/2024", 0, "00/02/2024", false, false, QDate(), "29/02/2024"},
        TextCase{"10/05/    ", 0, "10/05/0000", false, false, QDate(), "10/05/2024"},
        TextCase{"00/00/0000", 0, "00/00/0000", true, false, QDate(), ""},
        TextCase{"  /  /    ", 0, "00/00/0000", true, false, QDate(), ""},
        TextCase{"//", 0, "00/00/0000", true, false, QDate(), ""},
        TextCase{"", 0, "00/00/0000", true, false, QDate(), ""},
        TextCase{"1-2-2024", 0, "24/00/0000", false, false, QDate(), "24/01/2024"},
        TextCase{"7/8/9/10", 0, "07/08/2029", false, true, QDate(2029, 8, 7), ""}));

TEST(DateText, monthLengthsFollowTheGregorianCalendar)
{
    // Days per month of a common year, indexed by month minus one.
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(EvDateText::monthLength(month, 2023), lengths[month - 1]) << month;
    // 2024 is divisible by 4 and 2000 by 400, so both give 29. 1900 is a century year not
    // divisible by 400, so it gives 28.
    EXPECT_EQ(EvDateText::monthLength(2, 2024), 29);
    EXPECT_EQ(EvDateText::monthLength(2, 2000), 29);
    EXPECT_EQ(EvDateText::monthLength(2, 1900), 28);
}

TEST(DateText, masksAndFormatsFollowTheCenturySetting)
{
    const EvDateText full(true, 0);
    const EvDateText shortYear(false, 0);
    // The part after the semicolon is the blank character passed in. The year group has four
    // digits only when the century is shown.
    EXPECT_EQ(full.editMask(QLatin1Char('_')), QStringLiteral("00/00/0000;_"));
    EXPECT_EQ(shortYear.editMask(QLatin1Char('#')), QStringLiteral("00/00/00;#"));
    EXPECT_EQ(full.format(QDate(2021, 3, 5)), QStringLiteral("05/03/2021"));
    EXPECT_EQ(shortYear.format(QDate(2021, 3, 5)), QStringLiteral("05/03/21"));
    // Years below 1000 are zero-padded to four digits, so 987 shows as 0987.
    EXPECT_EQ(full.format(QDate(987, 12, 1)), QStringLiteral("01/12/0987"));
    EXPECT_EQ(full.emptyText(), QStringLiteral("00/00/0000"));
    EXPECT_EQ(shortYear.emptyText(), QStringLiteral("00/00/00"));
}

TEST(DateText, dayComesFirstUnderAMonthFirstLocale)
{
    const FixedToday today(QDate(2024, 6, 15));
    const QLocale saved;
    // Copied into a std::string because the pointer setlocale returns can be overwritten by the
    // next setlocale call.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "en_US.UTF-8");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const EvDateText rules(true, 0);
    const QDate parsed = rules.parse(QStringLiteral("05/03/2021"));
    const QString shown = rules.format(QDate(2021, 3, 5));
    // Both locales are restored before any expectation runs, so later tests see the saved locales
    // whatever the results.
    QLocale::setDefault(saved);
    std::setlocale(LC_ALL, savedC.c_str());
    // A month-first reading of 05/03/2021 would be 3 May. Getting 5 March shows the text is read
    // day first regardless of locale.
    EXPECT_EQ(parsed, QDate(2021, 3, 5));
    EXPECT_EQ(shown, QStringLiteral("05/03/2021"));
}

} // namespace
