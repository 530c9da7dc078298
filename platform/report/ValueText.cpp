/*
 * Turns a fb::Value into printed text according to its kind. Numbers go to DisplayFormat when
 * there is a format, or to defaultNumber when there is none. Dates, times and timestamps fall back
 * to dd/mm/yyyy and hh:nn:ss patterns. Text is reformatted only when it parses as a number and a
 * format is given.
 */
#include "platform/report/ValueText.h"

#include "platform/text/BrazilianFormat.h"
#include "platform/text/DisplayFormat.h"

namespace report {

using text::BrazilianFormat;
using text::Decimal;
using text::DisplayFormat;

namespace {

QString defaultNumber(const fb::Value &value)
{
    if (value.kind() == fb::Value::Kind::Double) {
        // Fifteen significant digits, then "," as the mark: 1234.5 prints as "1234,5", and very
        // large values may come out in exponent form.
        QString text = QString::number(value.toDouble(), 'g', 15);
        return text.replace(QLatin1Char('.'), BrazilianFormat::decimalSeparator());
    }
    return value.toDecimal().toString(BrazilianFormat::decimalSeparator());
}

} // namespace

QString ValueText::format(const fb::Value &value, const QString &format)
{
    using Kind = fb::Value::Kind;
    switch (value.kind()) {
    case Kind::Null: return QString();
    case Kind::Int64:
    case Kind::Decimal:
        return format.isEmpty() ? defaultNumber(value) : DisplayFormat::formatNumber(value.toDecimal(), format);
    case Kind::Double:
        if (format.isEmpty())
            return defaultNumber(value);
        // When formatDouble gives nothing, the value prints in its default form.
        return DisplayFormat::formatDouble(value.toDouble(), format).value_or(defaultNumber(value));
    case Kind::Date:
        return DisplayFormat::formatDateTime(value.toDate(), QTime(0, 0),
                                             format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
    case Kind::Time:
        return DisplayFormat::formatDateTime(QDate(1899, 12, 30), value.toTime(),
                                             format.isEmpty() ? QStringLiteral("hh:nn:ss") : format);
    case Kind::DateTime: {
        const QDateTime stamp = value.toDateTime();
        QString pattern = format;
        if (pattern.isEmpty())
            pattern = stamp.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss");
        return DisplayFormat::formatDateTime(stamp.date(), stamp.time(), pattern);
    }
    case Kind::String: {
        const QString text = value.toString();
        if (!format.isEmpty()) {
            // Decimal::parse takes "." or "," as the mark, so "12.5" and "12,5" both get the
            // number format.
            if (const std::optional<Decimal> number = Decimal::parse(text))
                return DisplayFormat::formatNumber(*number, format);
        }
        return text;
    }
    case Kind::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Bytes: return value.toString();
    }
    return QString();
}

} // namespace report
