/*
 * Statement is a handle on a shared Impl. Impl holds the prepared client statement, its cursor,
 * its input and output messages, and the transaction it runs in: either a retained caller's
 * transaction or one of its own, started on demand. Prepare, execute, cursor open and fetch each
 * run inside a cancellation::RunningOperation scope and then pass through checkWaited, so a
 * connection given up on fails as cancelled or lost rather than as a plain engine error. Failures
 * in execute and fetch go through fail(), which closes the cursor and rolls back the own
 * transaction before rethrowing.
 */
#include "platform/fb/Statement.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/InputMessage.h"
#include "platform/fb/OutputMessage.h"
#include "platform/fb/Status.h"
#include "platform/fb/Transaction.h"
#include "platform/fb/Win1252.h"

#include <stdexcept>
#include <string>

namespace fb {

namespace {

// Adds a reference to a client interface for as long as the holder lives.
template <typename T> T *retain(T *p)
{
    if (p)
        p->addRef();
    return p;
}

// Maps the engine's statement type to Kind: SELECT FOR UPDATE counts as Select, SET GENERATOR as
// Ddl, and any type not listed as Other.
Statement::Kind kindOf(unsigned type)
{
    switch (type) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd: return Statement::Kind::Select;
    case isc_info_sql_stmt_insert: return Statement::Kind::Insert;
    case isc_info_sql_stmt_update: return Statement::Kind::Update;
    case isc_info_sql_stmt_delete: return Statement::Kind::Delete;
    case isc_info_sql_stmt_ddl:
    case isc_info_sql_stmt_set_generator: return Statement::Kind::Ddl;
    case isc_info_sql_stmt_exec_procedure: return Statement::Kind::ExecProcedure;
    default: return Statement::Kind::Other;
    }
}

// Throws the error of a call that may have waited on the engine. A call whose
// connection the program abandoned meanwhile (its server stopped answering)
// was given up, not refused: it fails as a cancelled one. A later call on
// that connection finds it lost, as a network error says. The context names
// the statement with its whole text, so it is built only for an error: a
// fetch would otherwise copy a long query's text for every row.
template <typename Context>
void checkWaited(Status &status, bool abandoned, Firebird::IAttachment *attachment, const Context &contextOf)
{
    if (!status.failed())
        return;
    const QString context = contextOf();
    if (abandoned) {
        status.clear();
        throw Exception::cancelled(context);
    }
    // This call was not given up on, but the connection may have been abandoned earlier; a
    // non-empty server name says so.
    const std::string server = cancellation::abandonedServer(attachment);
    if (!server.empty()) {
        status.clear();
        throw Exception::connectionLost(server, context);
    }
    status.check(context);
}

} // namespace

// Holds everything a statement owns. cursor is set only while a result set is open. rowPending
// marks the single row of a cursorless execute that fetch has not yet handed out. haveRow says the
// output values hold a current row.
class Statement::Impl {
public:
    Impl(Connection &connection, Transaction *transaction, const QString &sql);
    ~Impl();

    Firebird::ITransaction *transaction();
    void useTransaction(Transaction *transaction);
    void execute();
    bool fetch();
    void closeCursor();
    /// Ends the statement's own transaction (when it has one).
    void endOwn(bool commit);
    /// Lets go of everything the statement holds, without throwing.
    void releaseAll() noexcept;
    [[noreturn]] void fail(const Exception &error);
    QString context(const char *what) const { return QLatin1String(what) + QStringLiteral(": ") + sql; }

    QString sql;
    ConnectionOptions options;
    // Retained here and released in releaseAll, so the statement holds its own reference to the
    // attachment interface.
    Firebird::IAttachment *attachment = nullptr;
    // The caller's transaction handle, retained in the same way; when it is null, own supplies the
    // transaction.
    Firebird::ITransaction *external = nullptr;
    // Started on first need by transaction(). It ends after a cursorless execute, at the cursor's
    // end or close, or in fail() and releaseAll.
    std::optional<Transaction> own;
    Firebird::IStatement *statement = nullptr;
    Firebird::IResultSet *cursor = nullptr;
    Kind kind = Kind::Other;
    bool hasCursor = false;
    bool rowPending = false;
    bool haveRow = false;
    // Records touched by the last execute. It is reset to 0 on each execute and stays 0 for a
    // statement with a cursor, which returns before reading the count.
    int affected = 0;
    Status status;
    std::unique_ptr<InputMessage> input;
    std::unique_ptr<OutputMessage> output;
};

Statement::Impl::Impl(Connection &connection, Transaction *tx, const QString &text)
    : sql(text), options(connection.options()), attachment(retain(connection.attachment()))
{
    if (!attachment)
        throw Exception(QStringLiteral("The database connection is closed."), context("prepare"));
    // The transaction is chosen before preparing, because prepare is given one; with no caller
    // transaction, this starts own.
    useTransaction(tx);
    try {
        const QByteArray bytes = Win1252::encode(sql);
        bool abandoned = false;
        {
            // abandoned() is read while the scope is still alive, and the status is checked only
            // after the scope closes.
            const cancellation::RunningOperation running(attachment);
            statement = attachment->prepare(status.get(), transaction(), unsigned(bytes.size()), bytes.constData(),
                                            unsigned(connection.options().dialect()),
                                            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            abandoned = running.abandoned();
        }
        checkWaited(status, abandoned, attachment, [this] { return context("prepare"); });
        kind = kindOf(statement->getType(status.get()));
        hasCursor = (statement->getFlags(status.get()) & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
        Firebird::IMessageMetadata *in = statement->getInputMetadata(status.get());
        status.check(context("prepare"));
        input = std::make_unique<InputMessage>(in);
        // Each metadata object the statement returns is released as soon as its message has been
        // built from it.
        in->release();
        Firebird::IMessageMetadata *out = statement->getOutputMetadata(status.get());
        status.check(context("prepare"));
        output = std::make_unique<OutputMessage>(out);
        out->release();
    } catch (...) {
        // own is reset before releaseAll because releaseAll would commit it, while the optional's
        // reset rolls it back through the Transaction destructor.
        own.reset(); // rolls back
        releaseAll();
        throw;
    }
}

Statement::Impl::~Impl()
{
    releaseAll();
}

void Statement::Impl::releaseAll() noexcept
{
    Status st;
    if (cursor) {
        cursor->close(st.get());
        if (st.failed())
            cursor->release();
        st.clear();
        cursor = nullptr;
    }
    if (own) {
        // An unfinished cursor's transaction: what it read (or a selectable
        // procedure wrote) is kept, as when the cursor is closed.
        try {
            // A failed commit is swallowed here; the reset that follows then rolls back whatever
            // is left.
            own->commit();
        } catch (const Exception &) {
        }
        own.reset();
    }
    if (statement) {
        statement->free(st.get());
        if (st.failed())
            statement->release();
        statement = nullptr;
    }
    // The external transaction and the attachment are let go last, after the cursor and statement
    // that were opened on them.
    if (external)
        external->release();
    external = nullptr;
    if (attachment)
        attachment->release();
    attachment = nullptr;
}

Firebird::ITransaction *Statement::Impl::transaction()
{
    // A caller's transaction takes precedence. Otherwise own is started with default options on
    // first need and reused until endOwn, fail or releaseAll ends it.
    if (external)
        return external;
    if (!own)
        own.emplace(attachment, TransactionOptions{});
    return own->handle();
}

void Statement::Impl::useTransaction(Transaction *tx)
{
    if (tx && !tx->isActive())
        throw Exception(QStringLiteral("The transaction is not active."), context("prepare"));
    // The new handle is retained before the old one is released, so passing the same transaction
    // again never drops its count to zero; nullptr clears external.
    Firebird::ITransaction *handle = tx ? retain(tx->handle()) : nullptr;
    if (external)
        external->release();
    external = handle;
}

// An error ends what the statement had open: its cursor, and its own
// transaction, which rolls back.
void Statement::Impl::fail(const Exception &error)
{
    // A cursor close failure is not reported here, so the caller sees the original error.
    if (cursor) {
        Status st;
        cursor->close(st.get());
        if (st.failed())
            cursor->release();
        cursor = nullptr;
    }
    rowPending = haveRow = false;
    if (own)
        own.reset(); // its destructor rolls back
    throw error;
}

void Statement::Impl::endOwn(bool commit)
{
    // A statement running in a caller's transaction leaves that transaction to its owner.
    if (!own)
        return;
    // If the commit throws, own is not reset and stays open. Within execute and fetch that throw
    // reaches fail(), which rolls own back.
    if (commit)
        own->commit();
    own.reset();
}

void Statement::Impl::execute()
{
    // When a cursor from the previous execute is still open, closing it commits own, and the next
    // transaction() call starts a fresh one.
    closeCursor();
    haveRow = rowPending = false;
    affected = 0;
    try {
        Firebird::ITransaction *tx = transaction();
        Firebird::IMessageMetadata *in = input->bind(attachment, tx);
        bool abandoned = false;
        if (hasCursor) {
            {
                const cancellation::RunningOperation running(attachment);
                cursor = statement->openCursor(status.get(), tx, in, input->buffer(), output->metadata(), 0);
                abandoned = running.abandoned();
            }
            checkWaited(status, abandoned, attachment, [this] { return context("execute"); });
            // With a cursor, own stays open until fetch reaches the end or close() is called, and
            // affected stays 0.
            return;
        }
        {
            const cancellation::RunningOperation running(attachment);
            statement->execute(status.get(), tx, in, input->buffer(), output->metadata(), output->buffer());
            abandoned = running.abandoned();
        }
        checkWaited(status, abandoned, attachment, [this] { return context("execute"); });
        affected = int(statement->getAffectedRecords(status.get()));
        status.check(context("execute"));
        if (!output->columns().empty()) {
            // The one row of EXECUTE PROCEDURE or RETURNING, read while its
            // transaction (and so its BLOBs) is still there.
            output->decode(attachment, tx);
            rowPending = true;
        }
        endOwn(true);
    } catch (const Exception &error) {
        // An error that already names its call, as checkWaited's do, keeps that context; any other
        // error gets the execute context.
        fail(error.context().isEmpty() ? error.withContext(context("execute")) : error);
    }
}

bool Statement::Impl::fetch()
{
    haveRow = false;
    // The buffered row of a cursorless execute is handed out once, without a call to the engine.
    if (rowPending) {
        rowPending = false;
        return haveRow = true;
    }
    if (!cursor)
        return false;
    try {
        int result = 0;
        bool abandoned = false;
        {
            const cancellation::RunningOperation running(attachment);
            result = cursor->fetchNext(status.get(), output->buffer());
            abandoned = running.abandoned();
        }
        checkWaited(status, abandoned, attachment, [this] { return context("fetch"); });
        // At the end the cursor is closed, which commits own, so the transaction ends as soon as
        // the last row has been read.
        if (result == Firebird::IStatus::RESULT_NO_DATA) {
            closeCursor();
            return false;
        }
        output->decode(attachment, transaction());
    } catch (const Exception &error) {
        fail(error.context().isEmpty() ? error.withContext(context("fetch")) : error);
    }
    return haveRow = true;
}

void Statement::Impl::closeCursor()
{
    rowPending = haveRow = false;
    if (!cursor)
        return;
    // A close failure releases the cursor and goes through fail(), which rolls own back instead of
    // committing it.
    cursor->close(status.get());
    if (status.failed()) {
        cursor->release();
        cursor = nullptr;
        fail(Exception::fromStatus(status.get()->getErrors(), context("close")));
    }
    cursor = nullptr;
    endOwn(true);
}

Statement::Statement(Connection &connection, Transaction *transaction, const QString &sql)
    : d(std::make_shared<Impl>(connection, transaction, sql))
{
}

Statement::Statement(std::shared_ptr<Impl> impl) : d(std::move(impl))
{
}

Statement Statement::sharedHandle() const
{
    return Statement(d);
}

const void *Statement::connection() const noexcept
{
    return d->attachment;
}

Statement::Statement(Statement &&other) noexcept = default;
Statement &Statement::operator=(Statement &&other) noexcept = default;
Statement::~Statement() = default;

Statement::Kind Statement::kind() const
{
    return d->kind;
}

void Statement::setTransaction(Transaction *transaction)
{
    d->closeCursor();
    d->useTransaction(transaction);
}

int Statement::parameterCount() const
{
    return d->input->count();
}

void Statement::setParameter(int index, const Value &value)
{
    d->input->set(index, value);
}

void Statement::setParameters(std::vector<Value> values)
{
    // The count must match exactly: for a statement with 2 parameters, passing 3 values throws
    // before any value is set.
    if (int(values.size()) != parameterCount())
        throw std::invalid_argument("the statement takes " + std::to_string(parameterCount())
                                    + " parameters, " + std::to_string(values.size()) + " given");
    for (std::size_t i = 0; i < values.size(); ++i)
        d->input->set(int(i), values[i]);
}

void Statement::execute()
{
    d->execute();
}

bool Statement::fetch()
{
    return d->fetch();
}

const Value &Statement::value(int column) const
{
    if (!d->haveRow)
        throw std::logic_error("no current row: fetch() first");
    const auto &values = d->output->values();
    if (column < 0 || std::size_t(column) >= values.size())
        throw std::out_of_range("column " + std::to_string(column) + " out of range");
    return values[std::size_t(column)];
}

std::vector<Value> Statement::row() const
{
    if (!d->haveRow)
        throw std::logic_error("no current row: fetch() first");
    return d->output->values();
}

void Statement::swapRow(std::vector<Value> &row)
{
    if (!d->haveRow)
        throw std::logic_error("no current row: fetch() first");
    // After the swap the output holds the values row held before, and the next fetch decodes into
    // them, so there is no current row.
    d->output->swapValues(row);
    d->haveRow = false;
}

void Statement::cancel() const noexcept
{
    cancellation::cancelOperationOn(d->attachment);
}

void Statement::abandonServer() const noexcept
{
    cancellation::abandonServerOf(d->attachment);
}

const std::vector<Column> &Statement::columns() const
{
    return d->output->columns();
}

bool Statement::hasResultSet() const
{
    return d->hasCursor;
}

int Statement::affectedRows() const
{
    return d->affected;
}

void Statement::close()
{
    d->closeCursor();
}

const QString &Statement::sql() const
{
    return d->sql;
}

const ConnectionOptions &Statement::connectionOptions() const
{
    return d->options;
}

// close() is called before returning. For a SELECT it ends the unread cursor and commits own, and
// affectedRows is then 0.
int Statement::executeOnce(Connection &connection, Transaction *transaction, const QString &sql,
                           std::vector<Value> params)
{
    Statement statement(connection, transaction, sql);
    statement.setParameters(std::move(params));
    statement.execute();
    statement.close();
    return statement.affectedRows();
}

std::optional<Value> Statement::queryScalar(Connection &connection, Transaction *transaction, const QString &sql,
                                            std::vector<Value> params)
{
    Statement statement(connection, transaction, sql);
    statement.setParameters(std::move(params));
    statement.execute();
    std::optional<Value> result;
    // Only the first row is read; close() then ends the cursor and commits own, so the remaining
    // rows are never fetched.
    if (statement.fetch())
        result = statement.value(0);
    statement.close();
    return result;
}

} // namespace fb
