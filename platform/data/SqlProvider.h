#pragma once

#include "platform/data/Provider.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace fb {
class Connection;
class Statement;
class Transaction;
}

namespace data {

/// How an UPDATE or DELETE finds its row (WhereAll unless set, as the
/// product's platform does; blob and memo fields never enter a WHERE).
enum class UpdateMode {
    WhereAll,     ///< every inWhere field must still hold its original value
    WhereChanged, ///< the key fields and the changed fields
    WhereKeyOnly  ///< the key fields alone
};

/// A provider over a Firebird SELECT on a platform/fb connection (which must
/// outlive it). Named parameters (":CPF") of the command are bound from the
/// dataset's Params. Reads run in the transaction set with setTransaction(), else
/// in one of their own. Changes are written as INSERT, UPDATE (changed fields
/// only) and DELETE statements with bound parameters on the update table;
/// identifiers come only from the field definitions and the table name, are
/// checked to be plain names, and are quoted.
///
/// The update table is, in order: the one set with setUpdateTableName(), the
/// answer of onGetTableName, the single table the updatable columns come
/// from. Key fields are those marked inKey; when none is, the table's primary
/// key is read from the database.
class SqlProvider : public Provider {
public:
    SqlProvider(fb::Connection &connection, const QString &commandText = {});
    ~SqlProvider() override;

    void setCommandText(const QString &sql) { m_commandText = sql; }
    QString commandText() const override { return m_commandText; }
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    UpdateMode updateMode() const { return m_updateMode; }
    void setUpdateTableName(const QString &table) { m_updateTable = table; }
    const QString &updateTableName() const { return m_updateTable; }
    /// Names the update table for a command (a join or a UNION).
    std::function<QString(const QString &commandText)> onGetTableName;
    /// The transaction reads run in (not owned); null for their own.
    void setTransaction(fb::Transaction *transaction) { m_readTransaction = transaction; }
    fb::Connection &connection() const { return *m_connection; }

    void fetch(const QString &commandText, const Params &params, RowSink &sink) override;
    void beginUpdates(fb::Transaction *transaction) override;
    void applyUpdate(const UpdateRecord &update) override;
    void endUpdates(bool commit) override;

private:
    struct TableName {
        QString name;
        bool exact; ///< read from the database: quoted as it is
    };
    TableName resolveTable(const UpdateRecord &update);
    QStringList primaryKey(const QString &table);
    fb::Statement &prepared(const QString &sql);

    fb::Connection *m_connection;
    QString m_commandText;
    QString m_lastCommand;
    UpdateMode m_updateMode = UpdateMode::WhereAll;
    QString m_updateTable;
    fb::Transaction *m_readTransaction = nullptr;
    fb::Transaction *m_writeTransaction = nullptr;
    std::unique_ptr<fb::Transaction> m_ownTransaction;
    std::map<QString, std::unique_ptr<fb::Statement>> m_statements; ///< prepared for one apply
    QString m_cachedKeyTable;
    QStringList m_cachedKey;
};

} // namespace data
