#pragma once

#include "platform/data/SqlProvider.h"
#include "platform/data/UpdateRecord.h"
#include "platform/fb/Value.h"

#include <QString>
#include <vector>

namespace data {

/// One statement that writes a change: the SQL with "?" placeholders and the
/// values to bind, in order. An empty sql means there is nothing to write
/// (an update that changed no writable field).
struct UpdateStatement {
    QString sql;
    std::vector<fb::Value> params;
};

/// Builds the INSERT, UPDATE or DELETE of one change. Identifiers come only
/// from the table name and the field definitions: a name read from the
/// database (a field's origin) is quoted as it is; a name given by the
/// program must be a plain identifier and is left unquoted (Firebird upper-
/// cases it); anything else throws DatabaseError. Values are always bound.
class UpdateSqlBuilder {
public:
    /// `table` exact (read from the database) or plain; `keyColumns` the
    /// column names of the key when no field is marked inKey.
    UpdateSqlBuilder(QString table, bool tableExact, UpdateMode mode, QStringList keyColumns = {});

    UpdateStatement build(const UpdateRecord &update) const;

    /// The column a field writes, and whether that name came from the database.
    static QString columnOf(const FieldDef &def, bool *exact = nullptr);
    /// The table part of a field's origin ("" when it has none).
    static QString originTable(const FieldDef &def);
    /// Whether `def` belongs to `table` and may be written.
    static bool writable(const FieldDef &def, const QString &table);

private:
    QString identifier(const QString &name, bool exact) const;
    bool isKey(const FieldDef &def) const;
    bool inWhere(const FieldDef &def, bool changed) const;
    QString whereClause(const UpdateRecord &update, std::vector<fb::Value> &params) const;

    QString m_table;
    bool m_tableExact;
    UpdateMode m_mode;
    QStringList m_keyColumns;
};

} // namespace data
