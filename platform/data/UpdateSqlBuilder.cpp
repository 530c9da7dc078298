/*
 * Turns one pending change into a parameterized DELETE, INSERT or UPDATE. A field enters the
 * column list only when it is changed, updatable and writable for the table. whereClause keeps the
 * key fields and, depending on the mode, other inWhere fields, binding their original values.
 * Every name passes through identifier(), and params follow the placeholders: SET values first,
 * then WHERE values.
 */
#include "platform/data/UpdateSqlBuilder.h"

#include "platform/data/DatabaseError.h"

#include <QRegularExpression>

namespace data {

namespace {

bool isPlainIdentifier(const QString &name)
{
    // A letter, then up to 62 letters, digits, "_" or "$": "ORDER_ID" passes, "order id" does not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return plain.match(name).hasMatch();
}

bool hasKeyFlag(const UpdateRecord &u)
{
    for (const FieldDef &def : *u.fields) {
        if (def.providerFlags.inKey)
            return true;
    }
    return false;
}

} // namespace

UpdateSqlBuilder::UpdateSqlBuilder(QString table, bool tableExact, UpdateMode mode, QStringList keyColumns)
    : m_table(std::move(table))
    , m_tableExact(tableExact)
    , m_mode(mode)
    , m_keyColumns(std::move(keyColumns))
{
}

QString UpdateSqlBuilder::originTable(const FieldDef &def)
{
    // The last dot splits the origin: "ORDERS.ID" gives table ORDERS and column ID.
    const qsizetype dot = def.origin.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : def.origin.left(dot);
}

QString UpdateSqlBuilder::columnOf(const FieldDef &def, bool *exact)
{
    const qsizetype dot = def.origin.lastIndexOf(QLatin1Char('.'));
    if (exact)
        *exact = dot >= 0;
    return dot < 0 ? def.name : def.origin.mid(dot + 1);
}

// Table names are matched ignoring case. A field with no origin at all is not rejected by this
// check, and columnOf then uses the field's own name as the column.
bool UpdateSqlBuilder::writable(const FieldDef &def, const QString &table)
{
    if (def.kind != FieldKind::Data || def.type == FieldType::Nested)
        return false;
    const QString origin = originTable(def);
    // A column of another table (a join) or of no table (an expression) is never written.
    if (!def.origin.isEmpty() && origin.compare(table, Qt::CaseInsensitive) != 0)
        return false;
    return true;
}

QString UpdateSqlBuilder::identifier(const QString &name, bool exact) const
{
    if (exact) {
        // Exact names are wrapped in double quotes, so an embedded quote, an empty name or a name
        // over 63 characters is refused.
        if (name.isEmpty() || name.contains(QLatin1Char('"')) || name.size() > 63)
            throw DatabaseError(QStringLiteral("Invalid identifier \"%1\"").arg(name));
        return QLatin1Char('"') + name + QLatin1Char('"');
    }
    if (!isPlainIdentifier(name))
        throw DatabaseError(QStringLiteral("Invalid identifier \"%1\"").arg(name));
    return name;
}

bool UpdateSqlBuilder::isKey(const FieldDef &def) const
{
    if (def.providerFlags.inKey)
        return true;
    const QString column = columnOf(def);
    return m_keyColumns.contains(column, Qt::CaseInsensitive);
}

// Key fields always enter the WHERE, blobs included. Other blob and memo fields never do, nor do
// fields not flagged inWhere.
bool UpdateSqlBuilder::inWhere(const FieldDef &def, bool changed) const
{
    if (isKey(def))
        return true;
    if (isBlobType(def.type) || !def.providerFlags.inWhere)
        return false;
    switch (m_mode) {
    case UpdateMode::WhereAll: return true;
    case UpdateMode::WhereChanged: return changed;
    case UpdateMode::WhereKeyOnly: return false;
    }
    return false;
}

QString UpdateSqlBuilder::whereClause(const UpdateRecord &u, std::vector<fb::Value> &params) const
{
    // Key-only mode with no key at all fails before any SQL is built. Other modes fail below only
    // if no field qualifies.
    if (!hasKeyFlag(u) && m_keyColumns.isEmpty() && m_mode == UpdateMode::WhereKeyOnly)
        throw UpdateError(errors::noKeyFields());
    QStringList parts;
    const auto &defs = *u.fields;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (!writable(defs[i], m_table) || !inWhere(defs[i], u.changed[i]))
            continue;
        bool exact = false;
        const QString name = columnOf(defs[i], &exact);
        const QString column = identifier(name, exact);
        // "= NULL" never matches, so a NULL original becomes IS NULL and binds no value, which
        // keeps params aligned with the "?" marks.
        if (u.oldValues[i].isNull()) {
            parts << column + QStringLiteral(" IS NULL");
        } else {
            parts << column + QStringLiteral(" = ?");
            params.push_back(u.oldValues[i]);
        }
    }
    if (parts.isEmpty())
        throw UpdateError(errors::noKeyFields());
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// Worked example: a change to NAME with key ID, mode WhereAll and plain table ORDERS gives "UPDATE
// ORDERS SET NAME = ? WHERE ID = ? AND NAME = ?". The params are the new name, the old ID and the
// old name, assuming NAME is flagged inWhere.
UpdateStatement UpdateSqlBuilder::build(const UpdateRecord &u) const
{
    const QString table = identifier(m_table, m_tableExact);
    const auto &defs = *u.fields;
    UpdateStatement st;
    if (u.kind == UpdateKind::Delete) {
        st.sql = QStringLiteral("DELETE FROM ") + table;
        st.sql += whereClause(u, st.params);
        return st;
    }
    QStringList columns;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (!u.changed[i] || !defs[i].providerFlags.inUpdate || !writable(defs[i], m_table))
            continue;
        bool exact = false;
        const QString name = columnOf(defs[i], &exact);
        columns << identifier(name, exact);
        st.params.push_back(u.newValues[i]);
    }
    if (u.kind == UpdateKind::Insert) {
        // An insert with no written column leaves every column to its default.
        if (columns.isEmpty()) {
            st.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
            return st;
        }
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        return st;
    }
    // An update with nothing to set returns an empty statement, which the provider skips.
    if (columns.isEmpty())
        return {};
    for (QString &column : columns)
        column += QStringLiteral(" = ?");
    st.sql = QStringLiteral("UPDATE %1 SET %2").arg(table, columns.join(QStringLiteral(", ")));
    st.sql += whereClause(u, st.params);
    return st;
}

} // namespace data
