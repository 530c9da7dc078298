#pragma once

#include "platform/fb/Column.h"
#include "platform/fb/ConnectionOptions.h"
#include "platform/fb/Value.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace fb {

class Connection;
class Transaction;

/// A prepared SQL statement (move-only). Parameters are positional ("?"),
/// 0-based, and always bound, never spliced into the text.
///
/// With a Transaction the statement runs in it. With none it runs in a
/// transaction of its own (read committed): committed when execute() returns
/// for a statement without a result set, and when a SELECT's cursor reaches its
/// end or is closed; rolled back when the statement fails. A SELECT may be
/// executed again with other parameters.
///
/// The statement must not outlive its Connection nor its Transaction.
class Statement {
public:
    /// What the engine says the statement is.
    enum class Kind { Select, Insert, Update, Delete, Ddl, ExecProcedure, Other };

    /// Prepares `sql` (throws fb::Exception on a syntax or metadata error).
    Statement(Connection &connection, Transaction *transaction, const QString &sql);
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();

    Kind kind() const;
    /// Runs later executions in `transaction` (nullptr: a transaction of
    /// its own). An open cursor is closed first.
    void setTransaction(Transaction *transaction);

    int parameterCount() const;
    void setParameter(int index, const Value &value);
    void setParameters(std::vector<Value> values);

    /// Runs the statement; a SELECT opens its cursor (fetch() then reads).
    void execute();
    /// Reads the next row; false at the end (the cursor is then closed).
    bool fetch();
    /// A value of the current row, 0-based; valid until the next fetch().
    const Value &value(int column) const;
    std::vector<Value> row() const;
    /// Moves the current row into `row` without copying it; the next fetch()
    /// decodes into the values `row` held (a row of this statement given back
    /// lends them its text buffers). The current row is then gone.
    void swapRow(std::vector<Value> &row);
    const std::vector<Column> &columns() const;
    /// Whether the statement gives rows (SELECT, selectable procedure).
    bool hasResultSet() const;
    /// Rows inserted, updated or deleted by the last execute().
    int affectedRows() const;
    /// Closes an open cursor (committing its own transaction); the statement
    /// stays prepared.
    void close();
    /// From another thread: cancels the execute or fetch this statement runs
    /// in a Cancellable scope (it then fails with isc_cancelled). The engine
    /// cancels per connection, so call it when nothing else runs on this one;
    /// a cancel that finds nothing under way is lost. Never throws.
    void cancel() const noexcept;
    /// From another thread: abandons the connections to this statement's
    /// server, for one that has not acted on a cancel (see
    /// cancellation::abandonServerOf); the call under way then fails with
    /// isc_cancelled. Nothing for the embedded engine. Never throws.
    void abandonServer() const noexcept;

    const QString &sql() const;
    /// The options of the connection the statement was prepared on.
    const ConnectionOptions &connectionOptions() const;

    /// Prepares, binds, runs and closes a statement; returns the rows affected.
    static int executeOnce(Connection &connection, Transaction *transaction, const QString &sql,
                           std::vector<Value> params = {});
    /// The first column of the first row, or nothing when there is no row.
    static std::optional<Value> queryScalar(Connection &connection, Transaction *transaction,
                                            const QString &sql, std::vector<Value> params = {});

private:
    friend class ReadAhead;
    class Impl;
    explicit Statement(std::shared_ptr<Impl> impl);
    /// Another handle on this statement, for a reading thread that may be
    /// left to end on its own (see ReadAhead): the statement is let go with
    /// the last handle, on that handle's thread.
    Statement sharedHandle() const;
    /// The connection the statement calls on, as Connection::attachment().
    const void *connection() const noexcept;

    std::shared_ptr<Impl> d;
};

} // namespace fb
