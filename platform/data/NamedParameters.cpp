/*
 * Copies a command text to its positional form in one left-to-right scan, copying quoted text and
 * comments whole so that colons in them stay text. For example "WHERE CPF = :CPF AND N = 'a:b'"
 * becomes "WHERE CPF = ? AND N = 'a:b'" with names [CPF].
 */
#include "platform/data/NamedParameters.h"

namespace data {

namespace {
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
} // namespace

NamedParameters NamedParameters::parse(const QString &text)
{
    NamedParameters result;
    result.sql.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        qsizetype end = -1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text ends at the next lone quote ('' is an escaped one).
            end = i + 1;
            // A doubled quote is stepped over as two characters; an unclosed quote runs to the end
            // of the text, and min keeps end inside it.
            while (end < n && !(text.at(end) == c && (end + 1 >= n || text.at(end + 1) != c)))
                end += text.at(end) == c ? 2 : 1;
            end = std::min(end + 1, n);
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            // A line comment stops before its newline, which the next step copies as ordinary
            // text.
            end = text.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            end = text.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(text.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(text.at(j)))
                ++j;
            // A name used twice is listed twice, one entry per "?".
            result.names << text.mid(i + 1, j - i - 1);
            result.sql += QLatin1Char('?');
            i = j;
            continue;
        }
        if (end < 0)
            end = i + 1;
        result.sql += text.mid(i, end - i);
        i = end;
    }
    return result;
}

} // namespace data
