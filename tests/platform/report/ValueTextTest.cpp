/*
 * Checks how report values become text: without a format each value type takes a default form with
 * a decimal comma and day-first dates, and with a format a number follows a mask of grouping and
 * decimals, with an optional negative section after a semicolon.
 */
#include "platform/report/ValueText.h"

#include <gtest/gtest.h>

using report::ValueText;
using text::Decimal;

namespace {

TEST(ValueText, valuesTakeTheirDefaultFormWithoutFormat)
{
    EXPECT_EQ(ValueText::format(fb::Value(Decimal(-123450, 2))), QStringLiteral("-1234,50"));
    EXPECT_EQ(ValueText::format(fb::Value(42)), QStringLiteral("42"));
    EXPECT_EQ(ValueText::format(fb::Value(2.5)), QStringLiteral("2,5"));
    EXPECT_EQ(ValueText::format(fb::Value(QDate(2019, 3, 5))), QStringLiteral("05/03/2019"));
    // A date-time at midnight prints as a date alone.
    EXPECT_EQ(ValueText::format(fb::Value(QDateTime(QDate(2019, 3, 5), QTime(0, 0)))),
              QStringLiteral("05/03/2019"));
    EXPECT_EQ(ValueText::format(fb::Value(QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9)))),
              QStringLiteral("05/03/2019 14:07:09"));
    EXPECT_EQ(ValueText::format(fb::Value()), QString());
    EXPECT_EQ(ValueText::format(fb::Value(QStringLiteral("Ação"))), QStringLiteral("Ação"));
}

TEST(ValueText, doublesRoundHalfAwayFromTheirDecimalText)
{
    // The double nearest 2.675 lies just below it, yet rounding from its decimal text gives 2,68.
    EXPECT_EQ(ValueText::format(fb::Value(2.675), QStringLiteral("#,0.00")), QStringLiteral("2,68"));
    // The section after the semicolon formats negatives: parentheses and no minus sign.
    EXPECT_EQ(ValueText::format(fb::Value(-1234.5), QStringLiteral("#,0.00;(#,0.00)")),
              QStringLiteral("(1.234,50)"));
}

TEST(ValueText, textHoldingANumberTakesANumberFormat)
{
    EXPECT_EQ(ValueText::format(fb::Value(QStringLiteral("7")), QStringLiteral("0000")), QStringLiteral("0007"));
    // Text that is no number passes through unchanged.
    EXPECT_EQ(ValueText::format(fb::Value(QStringLiteral("ABC")), QStringLiteral("0000")), QStringLiteral("ABC"));
}

TEST(ValueText, hugeDoublesKeepTheirDefaultForm)
{
    // A value this large ignores the mask and keeps its default form.
    EXPECT_EQ(ValueText::format(fb::Value(1e21), QStringLiteral("#,0.00")), QStringLiteral("1e+21"));
}

} // namespace
