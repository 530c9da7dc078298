/*
 * Checks how numbers, doubles and dates are turned into display text under Brazilian conventions,
 * with a point between thousands, a comma before decimals and Portuguese month and weekday names.
 * Number cases run one parameterised test over a table of value, pattern and expected text. Each
 * value is parsed as a Decimal first, so the expected rounding is exact. A separate test covers
 * the double entry point, which yields no value for NaN and for very large magnitudes. Date cases
 * format one fixed moment, 5 March 2019 at 09:04:07, through each pattern.
 */
#include "platform/text/DisplayFormat.h"

#include <gtest/gtest.h>

#include <cmath>

using text::Decimal;
using text::DisplayFormat;

namespace {

// One row of the number table: the value as decimal text, the format pattern, and the text it must
// produce.
struct NumberCase {
    const char *value;
    const char *format;
    const char *expected;
};

class NumberFormats : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormats, formatWithBrazilianSettings)
{
    const NumberCase &c = GetParam();
    // The parse result is dereferenced unchecked, so every value in the table must be text that
    // Decimal::parse accepts.
    const Decimal value = *Decimal::parse(QString::fromUtf8(c.value));
    EXPECT_EQ(DisplayFormat::formatNumber(value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
        << c.value << " with " << c.format;
}

// Patterns hold up to three sections: positive, negative and zero. -0.004 under "#,0.00;(#,0.00)"
// rounds to 0,00 and takes the positive section, without parentheses. ±0.005 rounds away from zero
// to ±0,01. With one section the minus goes before any literal text, so -1500 gives -R$ 1.500,00.
// 999.999 carries into a new group as 1.000,00. "#" drops the leading zero (,5), and an empty
// optional fraction drops the comma (2). Extra digits stay in the leftmost group: 1234567 through
// 000-000 gives 1234-567. A third section, quoted or bare, replaces a zero value.
INSTANTIATE_TEST_SUITE_P(
    Sections, NumberFormats,
    ::testing::Values(NumberCase{"1234567.891", "#,0.00;-#,0.00", "1.234.567,89"},
                      NumberCase{"-1234.5", "#,0.00;-#,0.00", "-1.234,50"},
                      NumberCase{"-1234.5", "#,0.00;(#,0.00)", "(1.234,50)"},
                      NumberCase{"0", "#,0.00;(#,0.00)", "0,00"},
                      NumberCase{"-0.004", "#,0.00;(#,0.00)", "0,00"},
                      NumberCase{"0.005", "#,0.00", "0,01"},
                      NumberCase{"-0.005", "#,0.00", "-0,01"},
                      NumberCase{"12", "0000", "0012"},
                      NumberCase{"12345", "0000", "12345"},
                      NumberCase{"7", "pag 00", "pag 07"},
                      NumberCase{"1500", "R$ #,0.00", "R$ 1.500,00"},
                      NumberCase{"-1500", "R$ #,0.00", "-R$ 1.500,00"},
                      NumberCase{"999.999", "###,###,##0.00", "1.000,00"},
                      NumberCase{"0.5", "#.##", ",5"},
                      NumberCase{"2", "0.##", "2"},
                      NumberCase{"0", "#,0.00;-#,0.00;\"zero\"", "zero"},
                      NumberCase{"123456", "000-000", "123-456"},
                      NumberCase{"1234567", "000-000", "1234-567"},
                      NumberCase{"1234567.891", "#,##0.00", "1.234.567,89"},
                      NumberCase{"-0.5", "0.00", "-0,50"},
                      NumberCase{"-3", "0.0;(0.0)", "(3,0)"},
                      NumberCase{"0", "0.00;-0.00;zero", "zero"},
                      NumberCase{"7.1", "R$ #,##0.00", "R$ 7,10"},
                      NumberCase{"10", "0.##", "10"}));

TEST(DisplayFormat, doublesRoundFromTheirDecimalTextAndHugeOnesAreLeftToTheCaller)
{
    // 2.675 has no exact binary double and is stored slightly below it, so rounding the stored
    // value would give 2,67. The expected 2,68 means rounding starts from the number's shortest
    // decimal text.
    EXPECT_EQ(DisplayFormat::formatDouble(2.675, QStringLiteral("#,0.00")), QStringLiteral("2,68"));
    EXPECT_EQ(DisplayFormat::formatDouble(-1234.5, QStringLiteral("#,0.00;(#,0.00)")), QStringLiteral("(1.234,50)"));
    // Values too large for the format and NaN give an empty optional rather than text, so the
    // caller must decide what to show.
    EXPECT_FALSE(DisplayFormat::formatDouble(1e20, QStringLiteral("#,0.00")).has_value());
    EXPECT_FALSE(DisplayFormat::formatDouble(std::nan(""), QStringLiteral("#,0.00")).has_value());
}

struct DateCase {
    const char *format;
    const char *expected;
};

class DateFormats : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFormats, formatInPortuguese)
{
    const DateCase &c = GetParam();
    // Day 5, month 3, hour 9, minute 4 and second 7 are all different, so each output shows which
    // field a token took.
    EXPECT_EQ(DisplayFormat::formatDateTime(QDate(2019, 3, 5), QTime(9, 4, 7), QString::fromUtf8(c.format)),
              QString::fromUtf8(c.expected));
}

// "mm" after "hh" reads as minutes (09:04:07), and elsewhere as the month. "nn" gives minutes.
// Double-quoted or apostrophe-quoted text is copied literally, in the case it was written. "dddd"
// names the weekday, "ddddd" is the short date, and "c" is the short date followed by the time.
INSTANTIATE_TEST_SUITE_P(
    Tokens, DateFormats,
    ::testing::Values(DateCase{"dd/mm/yyyy", "05/03/2019"}, DateCase{"d/m/yy", "5/3/19"},
                      DateCase{"DD \"DE\" MMMMMM \"DE\" YYYY", "05 DE março DE 2019"},
                      DateCase{"dd 'de' mmmmmmm 'de' yyyy", "05 de março de 2019"},
                      DateCase{"hh:mm:ss", "09:04:07"}, DateCase{"hh:nn", "09:04"},
                      DateCase{"dd/mm/yyyy hh:nn:ss", "05/03/2019 09:04:07"}, DateCase{"mmm", "mar"},
                      DateCase{"dddd", "terça-feira"}, DateCase{"ddddd", "05/03/2019"},
                      DateCase{"c", "05/03/2019 09:04:07"}, DateCase{"dd/mm/yy hh:nn:ss", "05/03/19 09:04:07"},
                      DateCase{"d mmm yyyy", "5 mar 2019"}));

} // namespace
