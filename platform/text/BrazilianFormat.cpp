/*
 * Brazilian formatting and parsing, fixed in code. Month and day names come from constant tables
 * indexed from 1. Numbers are formatted from Decimal's own text, with "," as the mark and "."
 * groups inserted. They are parsed by stripping sign, grouping and the "," mark into the "." form
 * that Decimal::parse reads. Dates use "/" and four-digit years.
 */
#include "platform/text/BrazilianFormat.h"

#include <QStringList>
#include <array>

namespace text {

namespace {

const std::array<const char16_t *, 12> longMonths = {
    u"janeiro", u"fevereiro", u"março",    u"abril",   u"maio",     u"junho",
    u"julho",   u"agosto",    u"setembro", u"outubro", u"novembro", u"dezembro"};
const std::array<const char16_t *, 12> shortMonths = {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun",
                                                      u"jul", u"ago", u"set", u"out", u"nov", u"dez"};
const std::array<const char16_t *, 7> longDays = {u"segunda-feira", u"terça-feira", u"quarta-feira", u"quinta-feira",
                                                  u"sexta-feira",   u"sábado",      u"domingo"};
const std::array<const char16_t *, 7> shortDays = {u"seg", u"ter", u"qua", u"qui", u"sex", u"sáb", u"dom"};

template <std::size_t N>
QString nameAt(const std::array<const char16_t *, N> &names, int oneBased)
{
    // Numbers out of range, 0 included, give empty text.
    if (oneBased < 1 || oneBased > int(N))
        return QString();
    return QString::fromUtf16(names[oneBased - 1]);
}

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The integer part without its thousands separators, or nothing when they do
// not stand every three digits.
std::optional<QString> ungroup(QStringView integerPart)
{
    // Text without "." passes through unchecked; parseDecimal checks its digits afterwards.
    if (!integerPart.contains(QLatin1Char('.')))
        return integerPart.toString();
    const QList<QStringView> groups = integerPart.split(QLatin1Char('.'));
    QString digits;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // The first group holds one to three digits and each later group exactly three:
        // "1.234.567" gives "1234567", while "12.34" and "1..234" give nothing.
        const bool sizeOk = i == 0 ? (groups[i].size() >= 1 && groups[i].size() <= 3) : groups[i].size() == 3;
        if (!sizeOk || !allDigits(groups[i]))
            return std::nullopt;
        digits += groups[i];
    }
    return digits;
}

} // namespace

QString BrazilianFormat::shortMonthName(int month) { return nameAt(shortMonths, month); }
QString BrazilianFormat::longMonthName(int month) { return nameAt(longMonths, month); }
QString BrazilianFormat::shortDayName(int dayOfWeek) { return nameAt(shortDays, dayOfWeek); }
QString BrazilianFormat::longDayName(int dayOfWeek) { return nameAt(longDays, dayOfWeek); }

QString BrazilianFormat::formatDecimal(const Decimal &value, int decimals, Grouping grouping, Rounding rounding)
{
    const QString plain = value.rescaled(decimals, rounding).toString(decimalSeparator());
    if (grouping == Grouping::None)
        return plain;
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const qsizetype start = negative ? 1 : 0;
    qsizetype end = plain.indexOf(decimalSeparator());
    if (end < 0)
        end = plain.size();
    QString result = plain;
    // Separators go in from the decimal mark leftward and stop before the sign: "-1234567,50"
    // takes "." at index 5 and then 2, giving "-1.234.567,50". Working from the right keeps the
    // earlier positions valid.
    for (qsizetype at = end - 3; at > start; at -= 3)
        result.insert(at, thousandSeparator());
    return result;
}

std::optional<Decimal> BrazilianFormat::parseDecimal(const QString &input)
{
    QString text = input.trimmed();
    QString sign;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        sign = text.left(1);
        text.remove(0, 1);
    }
    const qsizetype comma = text.indexOf(decimalSeparator());
    const QStringView integerPart = QStringView(text).left(comma < 0 ? text.size() : comma);
    const QStringView fraction = comma < 0 ? QStringView() : QStringView(text).mid(comma + 1);
    // A second "," or any "." after the decimal mark rejects the text.
    if (fraction.contains(thousandSeparator()) || fraction.contains(decimalSeparator()))
        return std::nullopt;
    const auto digits = ungroup(integerPart);
    // The integer part may be empty, as in ",5", which becomes "0.5" below.
    if (!digits || (!digits->isEmpty() && !allDigits(*digits)) || (!fraction.isEmpty() && !allDigits(fraction)))
        return std::nullopt;
    // Blank text or a lone sign has no digits at all.
    if (digits->isEmpty() && fraction.isEmpty())
        return std::nullopt;
    QString plain = sign + (digits->isEmpty() ? QStringLiteral("0") : *digits);
    if (!fraction.isEmpty()) {
        plain += QLatin1Char('.');
        plain += fraction;
    }
    return Decimal::parse(plain);
}

QString BrazilianFormat::formatDate(const QDate &date)
{
    // This is Qt's pattern language, where MM is the month, unlike the product's "dd/mm/yyyy".
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate BrazilianFormat::parseDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(dateSeparator());
    if (parts.size() != 3)
        return QDate();
    const bool sizesOk = parts[0].size() >= 1 && parts[0].size() <= 2 && parts[1].size() >= 1
                         && parts[1].size() <= 2 && parts[2].size() == 4;
    if (!sizesOk || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]))
        return QDate();
    // QDate yields an invalid date for something like 31/02/2019, so only real calendar dates
    // pass.
    return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
}

} // namespace text
