#pragma once

#include <QString>
#include <algorithm>

// Positions in the error translators count characters from 1, and a copy that
// starts past the end or has no length is empty: these keep that arithmetic
// literal and safe for any input.

/// The 1-based position of `sub` in `s`, 0 when absent.
inline int Pos(const QString &sub, const QString &s)
{
    return int(s.indexOf(sub)) + 1;
}

/// `count` characters of `s` from the 1-based `index`; empty when the range is.
inline QString Copy(const QString &s, int index, int count)
{
    const int inicio = std::max(index, 1) - 1;
    if (count <= 0 || inicio >= s.size())
        return QString();
    return s.mid(inicio, std::min<qsizetype>(count, s.size() - inicio));
}

/// Upper-cases the ASCII letters a-z only; accented letters keep their case.
inline QString MaiusculasAscii(QString s)
{
    // A text with no small letter is handed back without a copy.
    if (std::none_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
        return s;
    for (QChar &c : s) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return s;
}
