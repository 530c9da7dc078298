#pragma once

#include "platform/text/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <concepts>
#include <cstdint>
#include <variant>

namespace fb {

/// One column or parameter value. NULL is its own state, distinct from an
/// empty string or zero. Typed accessors convert between the numeric kinds and
/// to and from text where that is lossless; an impossible conversion throws
/// std::logic_error. A NULL reads as the type's empty value (0, "", an invalid
/// date); an invalid QDate, QTime or QDateTime makes a NULL.
class Value {
public:
    using Variant = std::variant<std::monostate, std::int64_t, text::Decimal, double, QDate, QTime,
                                 QDateTime, QString, QByteArray, bool>;
    /// The alternatives in the order of Variant.
    enum class Kind { Null, Int64, Decimal, Double, Date, Time, DateTime, String, Bytes, Bool };

    Value() = default;
    static Value null() { return Value(); }
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T v) : m_value(std::int64_t(v)) {}
    Value(const text::Decimal &v) : m_value(v) {}
    Value(double v) : m_value(v) {}
    Value(const QDate &v);
    Value(const QTime &v);
    Value(const QDateTime &v);
    Value(const QString &v) : m_value(v) {}
    Value(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
    Value(const QByteArray &v) : m_value(v) {}
    Value(bool v) : m_value(v) {}

    bool isNull() const { return m_value.index() == 0; }
    Kind kind() const { return Kind(m_value.index()); }
    const Variant &variant() const { return m_value; }

    /// Integers, integral decimals and doubles, "123" text, booleans as 0/1.
    std::int64_t toInt64() const;
    /// Integers, decimals, doubles (by their shortest exact text), "-12.34"
    /// or "-12,34" text.
    text::Decimal toDecimal() const;
    double toDouble() const;
    /// Any value as text: numbers with "." as decimal mark, dates as
    /// yyyy-MM-dd, times HH:mm:ss.zzz, timestamps yyyy-MM-dd HH:mm:ss.zzz,
    /// bytes decoded as Windows-1252, booleans "True"/"False".
    QString toString() const;
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    /// Bytes as they are; text encoded as Windows-1252.
    QByteArray toBytes() const;
    bool toBool() const;

    bool operator==(const Value &other) const { return m_value == other.m_value; }

    /// The string slot, made a string when it is not; the row decoder fills it
    /// in place so that its buffer is reused from row to row.
    QString &stringSlot();
    /// The byte slot, made bytes when it is not (as stringSlot()).
    QByteArray &bytesSlot();
    /// Replaces the value in place.
    template <typename T> void assign(T &&v) { m_value = std::forward<T>(v); }

private:
    [[noreturn]] void cannotConvert(const char *to) const;

    Variant m_value;
};

} // namespace fb
