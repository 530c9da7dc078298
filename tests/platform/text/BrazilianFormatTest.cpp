/*
 * Tests comma-decimal number and day-first date conversion; the parametrized tests run once per
 * LocaleScope kind, so the process locale changes while each test runs and the results must stay
 * the same. The unparametrized test checks Portuguese names and fixed patterns.
 */
#include "platform/text/BrazilianFormat.h"

#include "tests/support/LocaleScope.h"

#include <gtest/gtest.h>

using text::BrazilianFormat;
using text::Decimal;
using Grouping = text::BrazilianFormat::Grouping;
using testsupport::LocaleScope;

namespace {
Decimal dec(const char *s) { return *Decimal::parse(QString::fromLatin1(s)); }
}

// Every case runs under the C locale and under a month-first one: the results
// must not move.
class BrazilianFormatUnderLocale : public ::testing::TestWithParam<LocaleScope::Kind> {
protected:
    // Built from the parameter when the fixture is made, so the locale is set before each test
    // body runs.
    LocaleScope locale{GetParam()};
};

TEST_P(BrazilianFormatUnderLocale, formatsDecimalsWithCommaAndPoints)
{
    struct Case { const char *value; int decimals; Grouping grouping; const char *out; };
    // Ties round away from zero (0.125 gives 0,13, -0.125 gives -0,13); -0.001 rounds to zero and
    // prints without a sign; 999.995 carries into a new thousands group.
    const Case cases[] = {
        {"1234.5", 2, Grouping::None, "1234,50"},
        {"1234567.891", 2, Grouping::Thousands, "1.234.567,89"},
        {"-1234567.891", 2, Grouping::Thousands, "-1.234.567,89"},
        {"123456", 0, Grouping::Thousands, "123.456"},
        {"-123", 2, Grouping::Thousands, "-123,00"},
        {"0.125", 2, Grouping::None, "0,13"},
        {"-0.125", 2, Grouping::None, "-0,13"},
        {"-0.001", 2, Grouping::None, "0,00"},
        {"999.995", 2, Grouping::Thousands, "1.000,00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BrazilianFormat::formatDecimal(dec(c.value), c.decimals, c.grouping), QString::fromLatin1(c.out))
            << c.value;
}

TEST_P(BrazilianFormatUnderLocale, parsesBrazilianNumbersOnly)
{
    struct Case { const char *in; const char *out; };
    // A point only separates groups of three digits and the comma marks decimals: "1.23" and
    // "12.3456" fail the group rule, "1234.56" uses a point as the decimal mark; surrounding
    // spaces and a sign are allowed.
    const Case cases[] = {
        {"1.234,56", "1234.56"}, {"-1.234.567,8", "-1234567.8"}, {" 1234 ", "1234"}, {",5", "0.5"},
        {"12,", "12"}, {"+0,01", "0.01"},
        {"1234.56", nullptr}, {"1.23", nullptr}, {"12.3456", nullptr}, {"1,2,3", nullptr}, {"", nullptr},
        {"-", nullptr}, {"1e3", nullptr}, {"R$ 1,00", nullptr}, {".123", nullptr},
    };
    for (const auto &c : cases) {
        const auto parsed = BrazilianFormat::parseDecimal(QString::fromLatin1(c.in));
        if (c.out)
            EXPECT_EQ(parsed, dec(c.out)) << c.in;
        else
            EXPECT_FALSE(parsed) << c.in;
    }
}

TEST_P(BrazilianFormatUnderLocale, writesAndReadsDatesDayFirst)
{
    EXPECT_EQ(BrazilianFormat::formatDate(QDate(2019, 3, 5)), QStringLiteral("05/03/2019"));
    EXPECT_EQ(BrazilianFormat::formatDate(QDate()), QString());
    EXPECT_EQ(BrazilianFormat::parseDate(QStringLiteral("05/03/2019")), QDate(2019, 3, 5));
    EXPECT_EQ(BrazilianFormat::parseDate(QStringLiteral(" 5/3/2019 ")), QDate(2019, 3, 5));
    EXPECT_EQ(BrazilianFormat::parseDate(QStringLiteral("29/02/2020")), QDate(2020, 2, 29));
    // Rejects an impossible day, a month of 25, a two-digit year, dashes, blank fields and stray
    // letters.
    for (const char *bad : {"29/02/2019", "03/25/2019", "5/3/19", "05-03-2019", "  /  /    ", "", "a5/03/2019"})
        EXPECT_FALSE(BrazilianFormat::parseDate(QString::fromLatin1(bad)).isValid()) << bad;
}

// The name generator gives each instance the locale's name in its test name.
INSTANTIATE_TEST_SUITE_P(Locales, BrazilianFormatUnderLocale,
                         ::testing::Values(LocaleScope::Kind::C, LocaleScope::Kind::MonthFirst),
                         [](const auto &info) { return std::string(LocaleScope::name(info.param)); });

TEST(BrazilianFormat, namesMonthsAndDaysInPortuguese)
{
    EXPECT_EQ(BrazilianFormat::longMonthName(3), QString::fromUtf8("março"));
    EXPECT_EQ(BrazilianFormat::shortMonthName(12), QStringLiteral("dez"));
    EXPECT_EQ(BrazilianFormat::longDayName(QDate(2019, 3, 5).dayOfWeek()), QString::fromUtf8("terça-feira"));
    EXPECT_EQ(BrazilianFormat::shortDayName(6), QString::fromUtf8("sáb"));
    // A month outside 1 to 12 gives empty text.
    EXPECT_EQ(BrazilianFormat::longMonthName(13), QString());
    EXPECT_EQ(BrazilianFormat::shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(BrazilianFormat::currencySymbol(), QStringLiteral("R$"));
}
