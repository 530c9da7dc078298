/*
 * Checks the exact decimal type: parsing with a point or a comma, printing without binary rounding
 * error, ties under three rounding modes, and arithmetic that keeps every digit.
 */
#include "platform/text/Decimal.h"

#include <gtest/gtest.h>

using text::Decimal;
using text::Rounding;

namespace {
Decimal dec(const char *s) { return *Decimal::parse(QString::fromLatin1(s)); }
}

TEST(Decimal, parsesAndPrintsExactly)
{
    EXPECT_EQ(dec("12345678901.23").toString(), "12345678901.23");
    EXPECT_EQ(dec("-0.01").toString(), "-0.01");
    EXPECT_EQ(dec("+0,5").toString(QLatin1Char(',')), "0,5");
    EXPECT_EQ(dec(" 7 ").toString(), "7");
    // A value with 19 fractional digits is refused as well.
    for (const char *bad : {"", "-", "1.2.3", "1e5", "12a", "1.0000000000000000001"})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad))) << bad;
}

TEST(Decimal, roundsTiesAsAsked)
{
    struct Case { const char *in; int scale; Rounding rounding; const char *out; };
    const Case cases[] = {
        {"0.125", 2, Rounding::HalfAwayFromZero, "0.13"},
        {"-0.125", 2, Rounding::HalfAwayFromZero, "-0.13"},
        {"0.125", 2, Rounding::HalfEven, "0.12"},
        {"0.135", 2, Rounding::HalfEven, "0.14"},
        {"-0.129", 2, Rounding::Truncate, "-0.12"},
        {"2.5", 0, Rounding::HalfAwayFromZero, "3"},
        {"1.5", 3, Rounding::HalfAwayFromZero, "1.500"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dec(c.in).rescaled(c.scale, c.rounding).toString(), c.out) << c.in;
}

TEST(Decimal, arithmeticIsExact)
{
    EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
    // The result keeps the larger scale: scales 2 and 3 give 9.985.
    EXPECT_EQ((dec("10.00") - dec("0.015")).toString(), "9.985");
    EXPECT_EQ((dec("1.5") * dec("-2.25")).toString(), "-3.375");
    EXPECT_EQ(dec("10").divided(dec("3"), 2).toString(), "3.33");
    // Equality ignores trailing zeros.
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_LT(dec("-1"), dec("0.001"));
    // fromDouble rounds to the given scale, so 0.1 prints as 0.10.
    EXPECT_EQ(Decimal::fromDouble(0.1, 2).toString(), "0.10");
    EXPECT_EQ(Decimal::fromDouble(1234.5, 2).toString(), "1234.50");
    // The constructor takes an unscaled value and a scale: -1 at scale 2 is -0.01.
    EXPECT_EQ(Decimal(-1, 2).toString(), "-0.01");
    EXPECT_THROW(dec("1").divided(dec("0"), 2), std::domain_error);
}
