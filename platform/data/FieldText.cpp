/*
 * Converts field values to and from text in Brazilian conventions. plain gives the canonical text
 * of each fb::Value kind, and display lays a display format over it. The parse functions read
 * numbers, dates, times and datetimes back, and the datetimes they build are tagged UTC by naive.
 * Parsers return an invalid QDate, QTime or QDateTime, or nullopt, rather than throwing, leaving
 * the error to the caller.
 */
#include "platform/data/FieldText.h"

#include "platform/text/BrazilianFormat.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/Win1252.h"

#include <QRegularExpression>
#include <cmath>

namespace data {

using text::BrazilianFormat;
using text::Decimal;
using text::DisplayFormat;

QDateTime FieldText::naive(const QDate &date, const QTime &time)
{
    // An invalid date or time yields a null QDateTime, which callers check with isValid.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QString FieldText::generalFloat(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // Uses 15 significant digits in 'g' form, and an exponent is rewritten: 1.5e+20 becomes 1,5E20
    // and 1e-05 becomes 1E-5.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        // Leading zeros are dropped, but at least one digit stays.
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    return text.replace(QLatin1Char('.'), BrazilianFormat::decimalSeparator());
}

QString FieldText::plainDecimal(const Decimal &value)
{
    QString text = value.toString(BrazilianFormat::decimalSeparator());
    // Trailing zeros are cut only after a decimal separator, so 1200 keeps its zeros, while 12,500
    // becomes 12,5 and 3,000 becomes 3.
    if (text.contains(BrazilianFormat::decimalSeparator())) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(BrazilianFormat::decimalSeparator()))
            text.chop(1);
    }
    // Negative zero such as -0,00 is reduced to "-0" above and shown as 0.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString FieldText::plain(const fb::Value &value)
{
    switch (value.kind()) {
    case fb::Value::Kind::Null:
        return {};
    case fb::Value::Kind::Int64:
        return QString::number(value.toInt64());
    case fb::Value::Kind::Decimal:
        return plainDecimal(value.toDecimal());
    case fb::Value::Kind::Double:
        return generalFloat(value.toDouble());
    case fb::Value::Kind::Date:
        return BrazilianFormat::formatDate(value.toDate());
    case fb::Value::Kind::Time:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case fb::Value::Kind::DateTime: {
        const QDateTime dt = value.toDateTime();
        // A timestamp at exactly midnight prints the date alone.
        if (dt.time() == QTime(0, 0))
            return BrazilianFormat::formatDate(dt.date());
        return BrazilianFormat::formatDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case fb::Value::Kind::String:
        return *std::get_if<QString>(&value.variant());
    case fb::Value::Kind::Bytes:
        // Bytes are decoded as Windows-1252, the reverse of how Field stores text in Blob fields.
        return text::decodeWin1252(*std::get_if<QByteArray>(&value.variant()));
    case fb::Value::Kind::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QString FieldText::display(FieldType type, const fb::Value &value, const QString &pattern)
{
    if (value.isNull())
        return {};
    if (pattern.isEmpty()) {
        // Without a pattern, only Currency gets a fixed R$ format with two decimals and thousands
        // grouping; every other type shows its plain text.
        if (type == FieldType::Currency)
            return DisplayFormat::formatNumber(value.toDecimal(), QStringLiteral("R$ #,##0.00;-R$ #,##0.00"));
        return plain(value);
    }
    switch (value.kind()) {
    case fb::Value::Kind::Int64:
    case fb::Value::Kind::Decimal:
        return DisplayFormat::formatNumber(value.toDecimal(), pattern);
    case fb::Value::Kind::Double:
        // When formatDouble gives no result for the pattern, the plain text is shown instead.
        return DisplayFormat::formatDouble(value.toDouble(), pattern).value_or(plain(value));
    case fb::Value::Kind::Date:
        return DisplayFormat::formatDateTime(value.toDate(), QTime(0, 0), pattern);
    case fb::Value::Kind::Time:
        // A bare time is paired with the fixed date in the code, so a pattern with date parts
        // still formats.
        return DisplayFormat::formatDateTime(QDate(1899, 12, 30), value.toTime(), pattern);
    case fb::Value::Kind::DateTime: {
        const QDateTime stamp = value.toDateTime();
        return DisplayFormat::formatDateTime(stamp.date(), stamp.time(), pattern);
    }
    case fb::Value::Kind::Bool: {
        // A boolean pattern is split as true-text;false-text, for example "Sim;Não"; a missing
        // part yields an empty text.
        const QStringList parts = pattern.split(QLatin1Char(';'));
        return value.toBool() ? parts.value(0) : parts.value(1);
    }
    default:
        return plain(value);
    }
}

std::optional<Decimal> FieldText::parseNumber(const QString &text)
{
    // The Brazilian form is tried first, so Decimal::parse only sees texts the Brazilian form
    // rejects.
    if (auto brazilian = BrazilianFormat::parseDecimal(text))
        return brazilian;
    return Decimal::parse(text);
}

QDate FieldText::parseDate(const QString &text)
{
    // Day and month may have one or two digits and the year two or four, with blanks allowed
    // around them.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return {};
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    // QDate rejects impossible days, so 31/02/2020 gives an invalid date rather than a throw.
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

QTime FieldText::parseTime(const QString &text)
{
    // Hours and minutes are required; seconds, and a fraction after a dot or comma, are optional.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,3}))?)?\\s*$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return {};
    // The fraction is padded on the right to milliseconds, so ",5" gives 500 and ",05" gives 50.
    // Missing seconds read as 0.
    const int msec = match.captured(4).isEmpty() ? 0 : match.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), msec);
}

QDateTime FieldText::parseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Splits at the first blank, with the date before it and the time after it; with no blank, the
    // value is that date at midnight.
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QDate date = parseDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date.isValid())
        return {};
    if (blank < 0)
        return naive(date, QTime(0, 0));
    const QTime time = parseTime(trimmed.mid(blank + 1));
    // A time that fails to parse invalidates the whole value, not just the time part.
    return time.isValid() ? naive(date, time) : QDateTime();
}

} // namespace data
