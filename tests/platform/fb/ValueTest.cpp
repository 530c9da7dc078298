/*
 * Exercises fb::Value, which holds one value of a given kind (null, integer, decimal, double,
 * boolean, text, bytes, date, time or timestamp) and reads it back through to-conversions. Null
 * reads as the empty value of each type. Numbers convert only when no amount is lost, and
 * conversions between unrelated kinds throw std::logic_error. Text and bytes pass through
 * Windows-1252, and the slot accessors hand out writable storage that also sets the kind.
 */
#include "platform/fb/Value.h"

#include <gtest/gtest.h>

using fb::Value;
using text::Decimal;

TEST(ValueTest, nullReadsAsEmptyValuesOfEachType)
{
    const Value v = Value::null();
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.toInt64(), 0);
    EXPECT_EQ(v.toDecimal(), Decimal());
    EXPECT_EQ(v.toString(), QString());
    EXPECT_FALSE(v.toDate().isValid());
    EXPECT_TRUE(v.toBytes().isEmpty());
    // Null and an empty string give the same toString result yet compare unequal, so they stay
    // distinct values; invalid dates and timestamps are taken as null.
    EXPECT_NE(v, Value(QString()));
    EXPECT_TRUE(Value(QDate()).isNull());
    EXPECT_TRUE(Value(QDateTime()).isNull());
}

TEST(ValueTest, numbersConvertWithoutLosingAmounts)
{
    // Decimal(1234, 2) is 1234 with two decimal places, 12.34; Decimal(1200, 2) gives 12 because
    // its fraction is zero.
    EXPECT_EQ(Value(Decimal(1234, 2)).toString(), QStringLiteral("12.34"));
    EXPECT_EQ(Value(Decimal(1200, 2)).toInt64(), 12);
    EXPECT_EQ(Value(42).toDecimal(), Decimal(42, 0));
    // The double 0.1 becomes exactly one tenth, not its binary approximation.
    EXPECT_EQ(Value(0.1).toDecimal(), Decimal(1, 1));
    // Text is trimmed and a comma is read as the decimal separator, so " -12,50 " reads as -12.5.
    EXPECT_EQ(Value(QStringLiteral(" -12,50 ")).toDecimal(), Decimal(-125, 1));
    EXPECT_EQ(Value(QStringLiteral("77")).toInt64(), 77);
    EXPECT_DOUBLE_EQ(Value(Decimal(-5, 1)).toDouble(), -0.5);
    EXPECT_EQ(Value(3.0).toInt64(), 3);
    EXPECT_EQ(Value(true).toInt64(), 1);
    EXPECT_EQ(Value(std::int64_t(-9)).toString(), QStringLiteral("-9"));
}

TEST(ValueTest, impossibleConversionsThrowLogicError)
{
    // 1.25 and 2.5 have fractions and "abc" is no number, so toInt64 throws instead of rounding or
    // returning zero.
    const Value cases[][2] = {
        {Value(Decimal(125, 2)), Value()}, // toInt64 of 1.25
        {Value(2.5), Value()},
        {Value(QStringLiteral("abc")), Value()},
    };
    for (const auto &c : cases)
        EXPECT_THROW(c[0].toInt64(), std::logic_error) << c[0].toString().toStdString();
    EXPECT_THROW(Value(QDate(2019, 1, 1)).toDecimal(), std::logic_error);
    EXPECT_THROW(Value(42).toDate(), std::logic_error);
    EXPECT_THROW(Value(QTime(1, 2)).toBytes(), std::logic_error);
    EXPECT_THROW(Value(QStringLiteral("x")).toBool(), std::logic_error);
}

TEST(ValueTest, datesAndTextConvert)
{
    const QDateTime stamp(QDate(2019, 2, 28), QTime(8, 5, 3, 250));
    EXPECT_EQ(Value(stamp).toDate(), QDate(2019, 2, 28));
    EXPECT_EQ(Value(stamp).toTime(), QTime(8, 5, 3, 250));
    // A timestamp prints as the date, a space and the time with three digits of milliseconds; a
    // date widens to a timestamp at midnight.
    EXPECT_EQ(Value(stamp).toString(), QStringLiteral("2019-02-28 08:05:03.250"));
    EXPECT_EQ(Value(QDate(2019, 2, 28)).toDateTime(), QDateTime(QDate(2019, 2, 28), QTime(0, 0)));
    EXPECT_EQ(Value(QStringLiteral("2019-12-01")).toDate(), QDate(2019, 12, 1));
    // Bytes decode as Windows-1252 and text encodes back to it, the euro sign to 0x80.
    EXPECT_EQ(Value(QByteArray("S\xE3o")).toString(), QStringLiteral("São"));
    EXPECT_EQ(Value(QStringLiteral("São €")).toBytes(), QByteArray("S\xE3o \x80"));
    EXPECT_EQ(Value(false).toString(), QStringLiteral("False"));
}

TEST(ValueTest, slotsAreReusedInPlace)
{
    Value v(QStringLiteral("abc"));
    // The reference points into the value itself, so writing through it changes what toString
    // returns.
    QString &slot = v.stringSlot();
    slot = QStringLiteral("xyz");
    EXPECT_EQ(v.toString(), QStringLiteral("xyz"));
    Value n(1);
    // Assigning through bytesSlot on an integer value switches its kind to Bytes.
    n.bytesSlot() = QByteArray("b");
    EXPECT_EQ(n.kind(), Value::Kind::Bytes);
}
