#pragma once

#include <QString>
#include <QStringList>

namespace data {

/// A command text with named parameters (":CPF") turned into the positional
/// form Firebird prepares ("?"), with the names in order of appearance.
/// Colons inside quoted strings, quoted identifiers and comments are text.
struct NamedParameters {
    QString sql;
    QStringList names;

    static NamedParameters parse(const QString &commandText);
};

} // namespace data
