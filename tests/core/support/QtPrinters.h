/*
 * Gives gtest readable failure output for the Qt values the tests compare: a QString in quotes, a
 * QStringList as quoted items in braces, and a QDate in ISO form or "(empty date)" when null.
 */
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure output for the Qt values the core tests compare.

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '{';
    // Every item but the first gets a comma before its quote, so {"a", "b"} prints as {"a", "b"}
    // and an empty list as {}.
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << '}';
}

inline void PrintTo(const QDate &date, std::ostream *out)
{
    *out << (date.isNull() ? std::string("(empty date)") : date.toString(Qt::ISODate).toStdString());
}
