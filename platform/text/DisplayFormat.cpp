/*
 * Formats Decimal and double values with sectioned number formats, and dates and times with letter
 * codes, using BrazilianFormat's separators and names. For numbers, formatNumber gets the parsed
 * sections from a per-thread cache, which is filled through splitSections and parseSection. It
 * picks the positive, negative or zero section and passes it to renderSection, which builds the
 * integer digits with integerDigits. formatDouble first turns the double into a Decimal with the
 * most decimals any section shows. formatDateTime scans runs of letters; it remembers the last
 * letter so that "m" after an hour means minutes, and "t" and "c" call it again with fixed
 * formats.
 */
#include "platform/text/DisplayFormat.h"

#include "platform/text/BrazilianFormat.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>
#include <cmath>
#include <vector>

namespace text {

namespace {

// ---- numbers -------------------------------------------------------------

struct NumberToken {
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString literal;
};

// Counts for "#,00.0#": integerPlaces 3, integerMinimum 2, fractionPlaces 2, fractionMinimum 1,
// grouping true.
struct NumberSection {
    std::vector<NumberToken> tokens;
    int integerPlaces = 0;   // digit placeholders before the point
    int integerMinimum = 0;  // placeholders from the first "0" to the point
    int fractionPlaces = 0;  // digit placeholders after the point
    int fractionMinimum = 0; // placeholders up to the last "0" after the point
    bool grouping = false;
    // True only for an empty piece, so "0;;0" leaves the negative section empty and formatNumber
    // falls back to the first section.
    bool empty = true;
};

// Splits on ";" outside quotes; quotes stay in the pieces.
QStringList splitSections(const QString &format)
{
    // Starts with one empty piece, so even an empty format yields one section and formatNumber's
    // sections.front() always exists.
    QStringList sections(QString{});
    QChar quote;
    for (QChar c : format) {
        // Inside quotes every character, ";" included, joins the current piece, and so does the
        // closing quote.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

void appendLiteral(NumberSection &section, const QString &text)
{
    // Adjacent literal characters and quoted texts merge into one token.
    if (!section.tokens.empty() && section.tokens.back().kind == NumberToken::Literal)
        section.tokens.back().literal += text;
    else
        section.tokens.push_back({NumberToken::Literal, text});
}

NumberSection parseSection(const QString &text)
{
    NumberSection section;
    section.empty = text.isEmpty();
    bool afterPoint = false;
    bool zeroSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // An unclosed quote runs to the end of the text; setting i to the closing quote lets
            // the loop's ++i step past it.
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            appendLiteral(section, text.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool zero = c == QLatin1Char('0');
            section.tokens.push_back({zero ? NumberToken::Zero : NumberToken::Hash, {}});
            if (afterPoint) {
                ++section.fractionPlaces;
                if (zero)
                    section.fractionMinimum = section.fractionPlaces;
            } else {
                ++section.integerPlaces;
                // integerMinimum counts from the first "0" onward, so "#0#" needs at least 2
                // digits.
                zeroSeen = zeroSeen || zero;
                if (zeroSeen)
                    ++section.integerMinimum;
            }
        } else if (c == QLatin1Char('.')) {
            // Only the first "." becomes a token; later ones print nothing.
            if (!afterPoint)
                section.tokens.push_back({NumberToken::Point, {}});
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // A comma anywhere turns grouping on and adds no token.
            section.grouping = true;
        } else {
            appendLiteral(section, QString(c));
        }
    }
    return section;
}

const std::vector<NumberSection> &parsedNumberFormat(const QString &format)
{
    // A run formats the same few formats many thousand times; each thread
    // keeps its own parsed copies, so no lock is needed.
    thread_local QHash<QString, std::vector<NumberSection>> cache;
    auto found = cache.constFind(format);
    if (found != cache.constEnd())
        return *found;
    std::vector<NumberSection> sections;
    for (const QString &text : splitSections(format))
        sections.push_back(parseSection(text));
    // Entries are never removed, so each distinct format string stays parsed for the thread's
    // life.
    return *cache.insert(format, std::move(sections));
}

using Digits = QVarLengthArray<QChar, 64>;

// The integer digits as printed: padded to the section's minimum, grouped
// in thousands when asked.
Digits integerDigits(const NumberSection &section, QStringView integer)
{
    Digits plain;
    // Pads with leading zeros up to integerMinimum, so "0.00" prints zero as "0" even though
    // renderSection clears a "0" integer.
    for (qsizetype i = integer.size(); i < section.integerMinimum; ++i)
        plain.append(QLatin1Char('0'));
    plain.append(integer.data(), integer.size());
    if (!section.grouping)
        return plain;
    Digits grouped;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // A separator goes before each digit that has a multiple of 3 digits from it to the end:
        // "1234567" becomes "1.234.567".
        if (i > 0 && (plain.size() - i) % 3 == 0)
            grouped.append(BrazilianFormat::thousandSeparator());
        grouped.append(plain[i]);
    }
    return grouped;
}

// Puts the integer digits into their placeholders from the right; the first
// placeholder takes any digits left over.
QString renderSection(const NumberSection &section, const Decimal &magnitude)
{
    // Rounds half away from zero to the section's places; the "." of toString is only used to
    // split the text.
    const QString plain = magnitude.rescaled(section.fractionPlaces).toString();
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    QStringView integer = point < 0 ? QStringView(plain) : QStringView(plain).left(point);
    QStringView fraction = point < 0 ? QStringView() : QStringView(plain).mid(point + 1);
    // Trailing zeros go down to fractionMinimum: "#.0#" turns 1.50 into fraction "5".
    while (fraction.size() > section.fractionMinimum && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // A lone "0" integer is dropped, so "#.##" prints 0.5 as ",5".
    if (integer == QLatin1String("0"))
        integer = QStringView();
    const Digits digits = integerDigits(section, integer);

    QString out;
    out.reserve(digits.size() + fraction.size() + 8);
    int integerSeen = 0;
    qsizetype fractionUsed = 0;
    qsizetype integerUsed = 0;
    bool integerWritten = false;
    for (const NumberToken &token : section.tokens) {
        switch (token.kind) {
        case NumberToken::Literal: out += token.literal; break;
        case NumberToken::Point:
            // With no integer placeholders the integer digits print at the point, so they are not
            // lost.
            if (section.integerPlaces == 0 && !integerWritten) {
                out.append(digits.constData(), digits.size());
                integerWritten = true;
            }
            // The decimal mark prints only when some fraction digit remains, so "#.##" prints 12
            // as "12".
            if (!fraction.isEmpty())
                out += BrazilianFormat::decimalSeparator();
            break;
        case NumberToken::Zero:
        case NumberToken::Hash:
            if (integerSeen < section.integerPlaces) {
                ++integerSeen;
                // With grouping, the whole grouped digit string goes at the first integer
                // placeholder, and later ones print nothing.
                if (section.grouping) {
                    if (!integerWritten)
                        out.append(digits.constData(), digits.size());
                    integerWritten = true;
                    break;
                }
                // Each placeholder leaves exactly placesLeft digits for the ones after it. For
                // "00-00" and 12345 the takes are 2, 1, 1 and 1, giving "123-45".
                const qsizetype placesLeft = section.integerPlaces - integerSeen;
                const qsizetype take = digits.size() - integerUsed - placesLeft;
                // A take of zero or less means there are fewer digits than placeholders, so a "#"
                // there prints nothing.
                if (take > 0) {
                    out.append(digits.constData() + integerUsed, take);
                    integerUsed += take;
                }
                integerWritten = true;
            } else if (fractionUsed < fraction.size()) {
                out += fraction[fractionUsed++];
            }
            break;
        }
    }
    return out;
}

// ---- dates ---------------------------------------------------------------

int runLength(const QString &format, qsizetype at)
{
    // Letters compare case-insensitively, so "Dd" is one run of 2.
    const QChar c = format[at].toLower();
    int count = 1;
    while (at + count < format.size() && format[at + count].toLower() == c)
        ++count;
    return count;
}

void appendNumber(QString &out, int value, int minimumDigits)
{
    // Digits are collected least significant first, then written back after the zero padding:
    // value 7 with minimum 2 gives "07".
    char digits[12];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 11);
    for (int i = count; i < minimumDigits; ++i)
        out += QLatin1Char('0');
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

QString shortDate(const QDate &date) { return BrazilianFormat::formatDate(date); }

QString longDate(const QDate &date)
{
    // The year is padded to 4 digits.
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(BrazilianFormat::longDayName(date.dayOfWeek()))
        .arg(date.day())
        .arg(BrazilianFormat::longMonthName(date.month()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

void appendDay(QString &out, const QDate &date, int count)
{
    // The run length chooses the form: 1–2 digits, short or long day name, short date, or long
    // date for 6 (formatDateTime caps runs at 6).
    switch (count) {
    case 1:
    case 2: appendNumber(out, date.day(), count); break;
    case 3: out += BrazilianFormat::shortDayName(date.dayOfWeek()); break;
    case 4: out += BrazilianFormat::longDayName(date.dayOfWeek()); break;
    case 5: out += shortDate(date); break;
    default: out += longDate(date); break;
    }
}

void appendMonth(QString &out, const QDate &date, int count)
{
    switch (count) {
    case 1:
    case 2: appendNumber(out, date.month(), count); break;
    case 3: out += BrazilianFormat::shortMonthName(date.month()); break;
    default: out += BrazilianFormat::longMonthName(date.month()); break;
    }
}

void appendTime(QString &out, const QTime &time, QChar letter, int count)
{
    // "h" gives hours, "n" minutes, and any other letter seconds.
    const int value = letter == QLatin1Char('h') ? time.hour() : letter == QLatin1Char('n') ? time.minute()
                                                                                           : time.second();
    appendNumber(out, value, count);
}

// The largest number of decimals any section shows, so that a double is
// turned into an exact value without losing what the format prints.
int decimalsShown(const std::vector<NumberSection> &sections)
{
    int decimals = 0;
    for (const NumberSection &section : sections)
        decimals = std::max(decimals, section.fractionPlaces);
    return decimals;
}

} // namespace

QString DisplayFormat::formatNumber(const Decimal &value, const QString &format)
{
    const std::vector<NumberSection> &sections = parsedNumberFormat(format);
    const NumberSection &first = sections.front();
    const Decimal magnitude = value.abs();
    // The zero test comes after rounding to the first section's decimals: with "0.00", -0.004
    // counts as zero and prints with no minus sign.
    if (magnitude.rescaled(first.fractionPlaces).isZero()) {
        // The zero section is used only when a third, non-empty section exists.
        const bool zeroSection = sections.size() > 2 && !sections[2].empty;
        return renderSection(zeroSection ? sections[2] : first, magnitude);
    }
    if (!value.isNegative())
        return renderSection(first, magnitude);
    // The negative section gets the magnitude, so any sign comes from its own literals, as in
    // "(#,0.00)".
    if (sections.size() > 1 && !sections[1].empty)
        return renderSection(sections[1], magnitude);
    return QLatin1Char('-') + renderSection(first, magnitude);
}

std::optional<QString> DisplayFormat::formatDouble(double value, const QString &format)
{
    // A value that is not finite, or whose magnitude is 1e20 or more, gives nothing.
    if (!std::isfinite(value) || std::abs(value) >= 1e20)
        return std::nullopt;
    // Rounds to the most decimals of any section, so whichever section formatNumber picks has its
    // digits.
    return formatNumber(Decimal::fromDouble(value, decimalsShown(parsedNumberFormat(format))), format);
}

QString DisplayFormat::formatDateTime(const QDate &date, const QTime &time, const QString &format)
{
    QString out;
    out.reserve(format.size() + 8);
    QChar lastLetter;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const QChar letter = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            // Skips the closing quote; an unclosed quote takes the rest of the format.
            i = stop + 1;
            continue;
        }
        const int count = runLength(format, i);
        int used = count;
        if (letter == QLatin1Char('d')) {
            // Runs of "d" stop at 6, so "ddddddd" prints a long date followed by a one-letter day.
            used = std::min(count, 6);
            appendDay(out, date, used);
        } else if (letter == QLatin1Char('m') && lastLetter == QLatin1Char('h')) {
            used = std::min(count, 2);
            appendTime(out, time, QLatin1Char('n'), used);
        } else if (letter == QLatin1Char('m')) {
            // A month run uses its full length, so any run of 4 or more gives the full month name.
            appendMonth(out, date, count);
        } else if (letter == QLatin1Char('y')) {
            // "y" and "yy" print the last two digits of the year; three or more letters print four
            // digits.
            appendNumber(out, count <= 2 ? date.year() % 100 : date.year(), count <= 2 ? 2 : 4);
        } else if (letter == QLatin1Char('h') || letter == QLatin1Char('n') || letter == QLatin1Char('s')) {
            used = std::min(count, 2);
            appendTime(out, time, letter, used);
        } else if (letter == QLatin1Char('z')) {
            // "zzz" pads milliseconds to 3 digits, while "z" and "zz" print them unpadded.
            used = std::min(count, 3);
            out += used == 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                             : QString::number(time.msec());
        } else if (letter == QLatin1Char('t')) {
            used = std::min(count, 2);
            // "t" gives hh:nn and "tt" gives hh:nn:ss, through a recursive call.
            out += formatDateTime(date, time, used == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"));
        } else if (letter == QLatin1Char('c')) {
            used = 1;
            out += shortDate(date);
            // The time follows the short date only when it is valid and not midnight.
            if (time.isValid() && time != QTime(0, 0))
                out += QLatin1Char(' ') + formatDateTime(date, time, QStringLiteral("hh:nn:ss"));
        } else {
            // Any other character counts as one; "/" becomes the date separator and ":" prints as
            // it stands.
            used = 1;
            out += c == QLatin1Char('/') ? BrazilianFormat::dateSeparator() : c;
        }
        if (letter.isLetter())
            lastLetter = letter == QLatin1Char('m') && lastLetter == QLatin1Char('h') ? QLatin1Char('n') : letter;
        i += used;
    }
    return out;
}

} // namespace text
