/*
 * Typed date text is turned into dates under fixed day/month/year rules. normalize() rebuilds any
 * text into the one "dd/mm/yyyy" layout, which parts() then reads by position. parse() and
 * completedDate() build QDates from that layout. today() reads a replaceable clock held in a
 * single function-local static, so every instance sees the same clock.
 */
#include "core/dates/EvDateText.h"

#include "platform/text/BrazilianFormat.h"

namespace {

std::function<QDate()> &clockFunction()
{
    // The clock stays empty until setClock() fills it; until then today() uses the system date.
    static std::function<QDate()> clock;
    return clock;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString rightTwo(const QString &field)
{
    // Pads with zeros on the left and keeps the last two characters: "5" gives "05", "" gives "00"
    // and "123" gives "23".
    return (QStringLiteral("00") + field).right(2);
}

} // namespace

EvDateText::EvDateText(bool century, int overCentury) : m_century(century), m_overCentury(overCentury) {}

QChar EvDateText::separator()
{
    return text::BrazilianFormat::dateSeparator();
}

QString EvDateText::editMask(QChar baseChar) const
{
    const QString s = separator();
    return QStringLiteral("00") + s + QStringLiteral("00") + s + (m_century ? QStringLiteral("0000") : QStringLiteral("00"))
           + QLatin1Char(';') + baseChar;
}

QString EvDateText::format(const QDate &date) const
{
    const QString s = separator();
    const int year = m_century ? date.year() : date.year() % 100;
    return twoDigits(date.day()) + s + twoDigits(date.month()) + s
           + QStringLiteral("%1").arg(year, m_century ? 4 : 2, 10, QLatin1Char('0'));
}

QString EvDateText::emptyText() const
{
    const QString s = separator();
    return QStringLiteral("00") + s + QStringLiteral("00") + s + (m_century ? QStringLiteral("0000") : QStringLiteral("00"));
}

QString EvDateText::normalize(const QString &text) const
{
    const QChar s = separator();
    QString kept;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == s)
            kept += c;
    }
    // The two extra separators make the split always yield day, month and year fields, even when
    // the text is only "12".
    kept += s;
    kept += s;
    const QStringList fields = kept.split(s);
    const QString day = rightTwo(fields.value(0));
    const QString month = rightTwo(fields.value(1));
    QString year = fields.value(2);
    if (year.isEmpty())
        year = QStringLiteral("0000");

    int referenceYear = today().year();
    // Pivot example: with a pivot of 50 and today in the 2000s, "60" becomes 1960 and "40" becomes
    // 2040. A three-digit year is never moved back a century.
    if (m_overCentury > 0 && year.toInt() > m_overCentury && year.size() < 3)
        referenceYear -= 100;
    // Missing leading digits are taken from the reference year. With a reference year of 2031, "7"
    // gives "2037" and "21" gives "2021".
    if (year.size() < 4)
        year = QString::number(referenceYear).left(4 - year.size()) + year;
    return day + s + month + s + year;
}

EvDateText::Parts EvDateText::parts(const QString &normalized)
{
    const auto number = [&](int from, int count) {
        return normalized.mid(from, count).remove(QLatin1Char(' ')).toInt();
    };
    // The positions 0, 3 and 6 match normalize()'s layout. Blanks shown as spaces are dropped, and
    // a field that is not a number reads as 0.
    return Parts{number(0, 2), number(3, 2), number(6, 4)};
}

bool EvDateText::isEmpty(const QString &normalized)
{
    for (const QChar c : normalized) {
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    }
    return true;
}

bool EvDateText::isValid(const QString &normalized)
{
    const Parts p = parts(normalized);
    // Year 0 is rejected, so "29/02/0000" is never valid. "29/02/2019" fails on the month's
    // length.
    return p.day >= 1 && p.month >= 1 && p.month <= 12 && p.year != 0 && p.day <= monthLength(p.month, p.year);
}

int EvDateText::monthLength(int month, int year)
{
    // Each month takes two decimal digits, tens then units, starting at index 2 * month - 2.
    // February of a leap year is answered before the table is read.
    static const char lengths[] = "312831303130313130313031";
    // This is the Gregorian rule: 1900 is not a leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && leap)
        return 29;
    const int at = 2 * month - 2;
    return (lengths[at] - '0') * 10 + (lengths[at + 1] - '0');
}

QDate EvDateText::parse(const QString &text) const
{
    const QString normalized = normalize(text);
    // An empty text and an impossible one both give the null date; parse() never completes a date.
    if (isEmpty(normalized) || !isValid(normalized))
        return QDate();
    const Parts p = parts(normalized);
    return QDate(p.year, p.month, p.day);
}

QDate EvDateText::completedDate(const QString &normalized) const
{
    const QDate now = today();
    Parts p = parts(normalized);
    // Missing parts are filled from today, then the result is clamped. "31/02/2019" becomes
    // 28/02/2019, and "00/15/2019" becomes today's day in December 2019.
    if (p.year == 0)
        p.year = now.year();
    if (p.month == 0)
        p.month = now.month();
    else if (p.month > 12)
        p.month = 12;
    if (p.day == 0)
        p.day = now.day();
    // The day is clamped last because the month's length depends on both the settled month and the
    // settled year.
    p.day = qMin(p.day, monthLength(p.month, p.year));
    return QDate(p.year, p.month, p.day);
}

QDate EvDateText::today()
{
    const auto &clock = clockFunction();
    return clock ? clock() : QDate::currentDate();
}

void EvDateText::setClock(std::function<QDate()> clock)
{
    clockFunction() = std::move(clock);
}
