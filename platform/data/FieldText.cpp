#include "platform/data/FieldText.h"

#include "platform/text/BrazilianFormat.h"
#include "platform/text/Win1252.h"

#include <QRegularExpression>
#include <cmath>

namespace data {

using text::BrazilianFormat;
using text::Decimal;

namespace {

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// One section of a number pattern: literal text before and after the digit
// placeholders, and what the placeholders ask for.
struct NumberSection {
    QString prefix;
    QString suffix;
    int minIntegers = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasDigits = false;
};

NumberSection parseSection(const QString &pattern)
{
    NumberSection s;
    bool inDigits = false;
    bool afterPoint = false;
    bool done = false;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (done || inDigits ? s.suffix : s.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            if (inDigits)
                done = true;
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (!done && (placeholder || c == QLatin1Char(',') || (c == QLatin1Char('.') && !afterPoint))) {
            inDigits = true;
            s.hasDigits |= placeholder;
            if (c == QLatin1Char(','))
                s.thousands = true;
            else if (c == QLatin1Char('.'))
                afterPoint = true;
            else if (afterPoint) {
                ++s.maxDecimals;
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0'))
                ++s.minIntegers;
            continue;
        }
        if (inDigits)
            done = true;
        (done ? s.suffix : s.prefix) += c;
    }
    return s;
}

QString applySection(const NumberSection &s, const Decimal &magnitude)
{
    QString digits = BrazilianFormat::formatDecimal(magnitude, s.maxDecimals,
                                                    s.thousands ? BrazilianFormat::Grouping::Thousands
                                                                : BrazilianFormat::Grouping::None);
    // Optional decimals ('#') go when they are zeros.
    if (s.maxDecimals > s.minDecimals) {
        int cut = 0;
        while (cut < s.maxDecimals - s.minDecimals && digits.endsWith(QLatin1Char('0'))) {
            digits.chop(1);
            ++cut;
        }
        if (digits.endsWith(BrazilianFormat::decimalSeparator()))
            digits.chop(1);
    }
    const qsizetype point = digits.indexOf(BrazilianFormat::decimalSeparator());
    QString integerPart = point < 0 ? digits : digits.left(point);
    const QString rest = point < 0 ? QString() : digits.mid(point);
    if (integerPart == QLatin1String("0") && s.minIntegers == 0 && !rest.isEmpty())
        integerPart.clear();
    while (integerPart.count(QRegularExpression(QStringLiteral("\\d"))) < s.minIntegers)
        integerPart.prepend(QLatin1Char('0'));
    return s.prefix + integerPart + rest + s.suffix;
}

QString monthText(int month, bool longName)
{
    return longName ? BrazilianFormat::longMonthName(month) : BrazilianFormat::shortMonthName(month);
}

// Length of the run of `c` starting at `i`.
int runLength(const QString &pattern, qsizetype i)
{
    int n = 0;
    while (i + n < pattern.size() && pattern.at(i + n).toLower() == pattern.at(i).toLower())
        ++n;
    return n;
}

QString dateToken(QChar c, int n, const QDateTime &v, bool &lastWasHour)
{
    const QDate d = v.date();
    const QTime t = v.time();
    switch (c.toLower().unicode()) {
    case 'd':
        lastWasHour = false;
        if (n >= 4)
            return BrazilianFormat::longDayName(d.dayOfWeek());
        if (n == 3)
            return BrazilianFormat::shortDayName(d.dayOfWeek());
        return n == 2 ? twoDigits(d.day()) : QString::number(d.day());
    case 'm':
        if (lastWasHour && n <= 2) // "hh:mm" means minutes
            return n == 2 ? twoDigits(t.minute()) : QString::number(t.minute());
        if (n >= 3)
            return monthText(d.month(), n >= 4);
        return n == 2 ? twoDigits(d.month()) : QString::number(d.month());
    case 'y':
        lastWasHour = false;
        return n <= 2 ? twoDigits(d.year() % 100) : QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    case 'h':
        lastWasHour = true;
        return n >= 2 ? twoDigits(t.hour()) : QString::number(t.hour());
    case 'n':
        return n >= 2 ? twoDigits(t.minute()) : QString::number(t.minute());
    case 's':
        return n >= 2 ? twoDigits(t.second()) : QString::number(t.second());
    case 'z':
        return n >= 3 ? QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(t.msec());
    default:
        return QString(n, c);
    }
}

} // namespace

QDateTime FieldText::naive(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QString FieldText::generalFloat(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    return text.replace(QLatin1Char('.'), BrazilianFormat::decimalSeparator());
}

QString FieldText::plainDecimal(const Decimal &value)
{
    QString text = value.toString(BrazilianFormat::decimalSeparator());
    if (text.contains(BrazilianFormat::decimalSeparator())) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(BrazilianFormat::decimalSeparator()))
            text.chop(1);
    }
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
        if (dt.time() == QTime(0, 0))
            return BrazilianFormat::formatDate(dt.date());
        return BrazilianFormat::formatDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case fb::Value::Kind::String:
        return *std::get_if<QString>(&value.variant());
    case fb::Value::Kind::Bytes:
        return text::decodeWin1252(*std::get_if<QByteArray>(&value.variant()));
    case fb::Value::Kind::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

QString FieldText::formatNumber(const Decimal &value, const QString &pattern)
{
    const QStringList sections = pattern.split(QLatin1Char(';'));
    NumberSection section = parseSection(sections.at(0));
    Decimal magnitude = value;
    if (value.isNegative() && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = parseSection(sections.at(1));
        magnitude = value.abs();
    } else if (value.isZero() && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = parseSection(sections.at(2));
    }
    if (!section.hasDigits)
        return section.prefix + section.suffix;
    return applySection(section, magnitude);
}

QString FieldText::formatDateTime(const QDateTime &value, const QString &pattern)
{
    QString result;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            result += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        if (QStringLiteral("dmyhnszDMYHNSZ").contains(c)) {
            const int n = runLength(pattern, i);
            result += dateToken(c, n, value, lastWasHour);
            i += n;
            continue;
        }
        result += c == QLatin1Char('/') ? BrazilianFormat::dateSeparator() : c;
        ++i;
    }
    return result;
}

QString FieldText::display(FieldType type, const fb::Value &value, const QString &pattern)
{
    if (value.isNull())
        return {};
    if (pattern.isEmpty()) {
        if (type == FieldType::Currency)
            return formatNumber(value.toDecimal(), QStringLiteral("R$ #,##0.00;-R$ #,##0.00"));
        return plain(value);
    }
    switch (value.kind()) {
    case fb::Value::Kind::Int64:
    case fb::Value::Kind::Decimal:
        return formatNumber(value.toDecimal(), pattern);
    case fb::Value::Kind::Double:
        return formatNumber(Decimal::fromDouble(value.toDouble(), 9), pattern);
    case fb::Value::Kind::Date:
        return formatDateTime(naive(value.toDate(), QTime(0, 0)), pattern);
    case fb::Value::Kind::Time:
        return formatDateTime(naive(QDate(1899, 12, 30), value.toTime()), pattern);
    case fb::Value::Kind::DateTime:
        return formatDateTime(value.toDateTime(), pattern);
    case fb::Value::Kind::Bool: {
        const QStringList parts = pattern.split(QLatin1Char(';'));
        return value.toBool() ? parts.value(0) : parts.value(1);
    }
    default:
        return plain(value);
    }
}

std::optional<Decimal> FieldText::parseNumber(const QString &text)
{
    if (auto brazilian = BrazilianFormat::parseDecimal(text))
        return brazilian;
    return Decimal::parse(text);
}

QDate FieldText::parseDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return {};
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2)
        year += year < 50 ? 2000 : 1900;
    return QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
}

QTime FieldText::parseTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d{1,3}))?)?\\s*$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return {};
    const int msec = match.captured(4).isEmpty() ? 0 : match.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
    return QTime(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), msec);
}

QDateTime FieldText::parseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    const QDate date = parseDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date.isValid())
        return {};
    if (blank < 0)
        return naive(date, QTime(0, 0));
    const QTime time = parseTime(trimmed.mid(blank + 1));
    return time.isValid() ? naive(date, time) : QDateTime();
}

} // namespace data
