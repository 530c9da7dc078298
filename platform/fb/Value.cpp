/*
 * Implements Value's conversions. Each typed accessor switches on kind() and returns either the
 * stored alternative or a converted one. NULL reads as the target type's empty value. Every case
 * an accessor cannot serve falls through to cannotConvert(), which throws std::logic_error naming
 * both kinds. toString() visits the variant instead and never throws. The numeric paths meet in
 * toDecimal(), which toInt64() and toBool() call for decimal, text and numeric kinds. stringSlot()
 * and bytesSlot() let a caller refill the held string or bytes in place.
 */
#include "platform/fb/Value.h"

#include "platform/fb/Win1252.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>
#include <string>

namespace fb {

namespace {

// Indexed by int(kind), so the names must stay in the order of Kind and of Variant's alternatives;
// a kind added there needs a name here.
const char *kindName(Value::Kind kind)
{
    static const char *const names[] = {"NULL", "integer", "decimal", "double", "date",
                                        "time", "timestamp", "text", "bytes", "boolean"};
    return names[int(kind)];
}

// Merges the lambdas given to it into one callable that has all their call operators, so
// std::visit in toString() picks the one matching the held alternative.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace

// An invalid date leaves m_value as monostate, so the Value is NULL rather than holding an invalid
// QDate; the time and timestamp constructors below do the same.
Value::Value(const QDate &v)
{
    if (v.isValid())
        m_value = v;
}

Value::Value(const QTime &v)
{
    if (v.isValid())
        m_value = v;
}

Value::Value(const QDateTime &v)
{
    if (v.isValid())
        m_value = v;
}

void Value::cannotConvert(const char *to) const
{
    throw std::logic_error(std::string("cannot convert a ") + kindName(kind()) + " value to " + to);
}

std::int64_t Value::toInt64() const
{
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Int64:
        return std::get<std::int64_t>(m_value);
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    // Only whole doubles convert: 3.0 gives 3, while 3.5 is refused. The bound stays under the
    // int64 limit of about 9.22e18, so the cast cannot overflow. NaN fails the equality with its
    // own truncation.
    case Kind::Double: {
        const double d = std::get<double>(m_value);
        if (d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return std::int64_t(d);
        break;
    }
    case Kind::Decimal:
    case Kind::String: {
        // Text goes through toDecimal() too, so text that does not parse throws there. Truncating
        // to scale 0 and comparing keeps only values that truncation leaves equal: 12.5 truncates
        // to 12 and falls through to the error.
        const text::Decimal d = toDecimal();
        if (d.rescaled(0, text::Rounding::Truncate) == d)
            return d.rescaled(0).mantissa();
        break;
    }
    default:
        break;
    }
    cannotConvert("an integer");
}

text::Decimal Value::toDecimal() const
{
    switch (kind()) {
    case Kind::Null:
        return text::Decimal();
    case Kind::Int64:
        return text::Decimal::fromInt(std::get<std::int64_t>(m_value));
    case Kind::Decimal:
        return std::get<text::Decimal>(m_value);
    case Kind::Bool:
        return text::Decimal::fromInt(std::get<bool>(m_value) ? 1 : 0);
    case Kind::Double: {
        const double d = std::get<double>(m_value);
        // Infinities and NaN have no decimal form, so they fall through to the error.
        if (!std::isfinite(d))
            break;
        // The shortest text that reads back as the same double.
        if (auto parsed = text::Decimal::parse(QString::number(d, 'f', QLocale::FloatingPointShortest)))
            return *parsed;
        break;
    }
    // Text is handed whole to Decimal::parse, so what it accepts is that parser's rule; a failed
    // parse throws.
    case Kind::String:
        if (auto parsed = text::Decimal::parse(std::get<QString>(m_value)))
            return *parsed;
        break;
    default:
        break;
    }
    cannotConvert("a decimal");
}

double Value::toDouble() const
{
    switch (kind()) {
    case Kind::Null:
        return 0.0;
    case Kind::Double:
        return std::get<double>(m_value);
    case Kind::Int64:
        return double(std::get<std::int64_t>(m_value));
    case Kind::Decimal:
        return std::get<text::Decimal>(m_value).toDouble();
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1.0 : 0.0;
    case Kind::String: {
        bool ok = false;
        // Parses a copy in which commas become dots and blanks are trimmed, so " 12,5 " reads as
        // 12.5; the stored string is not changed.
        const double d = QString(std::get<QString>(m_value)).replace(QLatin1Char(','), QLatin1Char('.'))
                             .trimmed().toDouble(&ok);
        if (ok)
            return d;
        break;
    }
    default:
        break;
    }
    cannotConvert("a double");
}

QString Value::toString() const
{
    // Every alternative has a lambda, so this never throws. NULL gives a null QString. Doubles use
    // the 'g' form, which may switch to an exponent for very large or very small numbers, unlike
    // the fixed form used by toDecimal().
    return std::visit(
        Overloaded{
            [](std::monostate) { return QString(); },
            [](std::int64_t v) { return QString::number(v); },
            [](const text::Decimal &v) { return v.toString(); },
            [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); },
            [](const QDate &v) { return v.toString(QStringLiteral("yyyy-MM-dd")); },
            [](const QTime &v) { return v.toString(QStringLiteral("HH:mm:ss.zzz")); },
            [](const QDateTime &v) { return v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); },
            [](const QString &v) { return v; },
            [](const QByteArray &v) { return Win1252::decode(v); },
            [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
        },
        m_value);
}

QDate Value::toDate() const
{
    switch (kind()) {
    case Kind::Null:
        return QDate();
    case Kind::Date:
        return std::get<QDate>(m_value);
    case Kind::DateTime:
        return std::get<QDateTime>(m_value).date();
    case Kind::String: {
        // After trimming, the text must be an ISO date; anything else, an empty string included,
        // is invalid and throws.
        const QDate d = QDate::fromString(std::get<QString>(m_value).trimmed(), Qt::ISODate);
        if (d.isValid())
            return d;
        break;
    }
    default:
        break;
    }
    cannotConvert("a date");
}

QTime Value::toTime() const
{
    switch (kind()) {
    case Kind::Null:
        return QTime();
    case Kind::Time:
        return std::get<QTime>(m_value);
    case Kind::DateTime:
        return std::get<QDateTime>(m_value).time();
    case Kind::String: {
        // Accepts ISO times with or without milliseconds.
        const QTime t = QTime::fromString(std::get<QString>(m_value).trimmed(), Qt::ISODateWithMs);
        if (t.isValid())
            return t;
        break;
    }
    default:
        break;
    }
    cannotConvert("a time");
}

QDateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::Null:
        return QDateTime();
    case Kind::DateTime:
        return std::get<QDateTime>(m_value);
    case Kind::Date:
        // A date widens to its first moment, in local time, since startOfDay() is called with no
        // zone.
        return std::get<QDate>(m_value).startOfDay();
    case Kind::String: {
        const QDateTime t = QDateTime::fromString(std::get<QString>(m_value).trimmed(), Qt::ISODateWithMs);
        if (t.isValid())
            return t;
        break;
    }
    default:
        break;
    }
    cannotConvert("a timestamp");
}

QByteArray Value::toBytes() const
{
    switch (kind()) {
    case Kind::Null:
        return QByteArray();
    case Kind::Bytes:
        return std::get<QByteArray>(m_value);
    case Kind::String:
        // Text is encoded as Windows-1252, so characters outside that code page become "?"; every
        // other kind, numbers included, throws.
        return Win1252::encode(std::get<QString>(m_value));
    default:
        break;
    }
    cannotConvert("bytes");
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Null:
        return false;
    case Kind::Bool:
        return std::get<bool>(m_value);
    case Kind::Int64:
    case Kind::Decimal:
    case Kind::Double:
        // Any numeric kind is true when non-zero: 0.0 is false, while 2 or -0.5 is true. A double
        // that toDecimal() rejects, such as NaN, throws there.
        return !toDecimal().isZero();
    case Kind::String: {
        const QString s = std::get<QString>(m_value).trimmed();
        // Only the words true and false are accepted, in any case and with blanks around them; "1"
        // or "yes" throws.
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        break;
    }
    default:
        break;
    }
    cannotConvert("a boolean");
}

QString &Value::stringSlot()
{
    // Returns the held string when there is one, keeping its buffer. Any other kind, NULL
    // included, is replaced by an empty string whose reference the caller then fills.
    if (auto *s = std::get_if<QString>(&m_value))
        return *s;
    return m_value.emplace<QString>();
}

QByteArray &Value::bytesSlot()
{
    // Works as stringSlot() does, for bytes.
    if (auto *b = std::get_if<QByteArray>(&m_value))
        return *b;
    return m_value.emplace<QByteArray>();
}

} // namespace fb
