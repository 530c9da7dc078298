/*
 * Starts one client transaction from a parameter block built out of the options. It ends through
 * commit or rollback, or, when still open at destruction or move-assignment, through a silent
 * rollback in release(). A null m_transaction means nothing is open: commit, rollback and
 * commitRetaining then throw, and release() does nothing. A move hands the interface over and
 * leaves the source empty.
 */
#include "platform/fb/Transaction.h"

#include "platform/fb/Cancellation.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Status.h"

#include <utility>
#include <vector>

namespace fb {

namespace {

std::vector<unsigned char> parameterBlock(const TransactionOptions &options)
{
    using Isolation = TransactionOptions::Isolation;
    // The block starts with its version tag, followed by one byte for the access mode and one for
    // the lock wait mode.
    std::vector<unsigned char> tpb{isc_tpb_version3};
    tpb.push_back(options.readOnly ? isc_tpb_read : isc_tpb_write);
    tpb.push_back(options.wait ? isc_tpb_wait : isc_tpb_nowait);
    switch (options.isolation) {
    case Isolation::ReadCommitted:
        tpb.insert(tpb.end(), {isc_tpb_read_committed, isc_tpb_rec_version});
        break;
    case Isolation::ReadCommittedNoRecVersion:
        tpb.insert(tpb.end(), {isc_tpb_read_committed, isc_tpb_no_rec_version});
        break;
    case Isolation::Snapshot:
        tpb.push_back(isc_tpb_concurrency);
        break;
    }
    // A lock time-out is added only when waiting: its tag, a length of 4, then the value lowest
    // byte first, so 258 becomes 2, 1, 0, 0.
    if (options.wait && options.lockTimeout > 0) {
        const auto t = static_cast<std::uint32_t>(options.lockTimeout);
        tpb.insert(tpb.end(), {isc_tpb_lock_timeout, 4, static_cast<unsigned char>(t),
                               static_cast<unsigned char>(t >> 8), static_cast<unsigned char>(t >> 16),
                               static_cast<unsigned char>(t >> 24)});
    }
    return tpb;
}

} // namespace

Transaction::Transaction(Connection &connection, TransactionOptions options)
    : Transaction(connection.attachment(), options)
{
}

Transaction::Transaction(Firebird::IAttachment *attachment, TransactionOptions options) : m_options(options)
{
    if (!attachment)
        throw Exception(QStringLiteral("The database connection is closed."),
                        QStringLiteral("start transaction"));
    const std::vector<unsigned char> tpb = parameterBlock(options);
    Status status;
    m_transaction = attachment->startTransaction(status.get(), unsigned(tpb.size()), tpb.data());
    // A connection the program abandoned is lost, as a network error says.
    if (status.failed()) {
        // When the failure comes on a connection the program abandoned, a connection-lost error
        // naming its server replaces the engine's own error.
        const std::string server = cancellation::abandonedServer(attachment);
        if (!server.empty())
            throw Exception::connectionLost(server, QStringLiteral("start transaction"));
    }
    status.check(QStringLiteral("start transaction"));
}

Transaction::Transaction(Transaction &&other) noexcept
    : m_options(other.m_options), m_transaction(std::exchange(other.m_transaction, nullptr))
{
}

Transaction &Transaction::operator=(Transaction &&other) noexcept
{
    // Self-assignment is skipped. Otherwise whatever this object holds is rolled back through
    // release() before it takes the other's interface.
    if (this != &other) {
        release();
        m_options = other.m_options;
        m_transaction = std::exchange(other.m_transaction, nullptr);
    }
    return *this;
}

Transaction::~Transaction()
{
    release();
}

void Transaction::commit()
{
    end(true, "commit");
}

void Transaction::rollback()
{
    end(false, "rollback");
}

void Transaction::commitRetaining()
{
    if (!m_transaction)
        throw Exception(QStringLiteral("The transaction is not active."), QStringLiteral("commit retaining"));
    Status status;
    // Commit retaining keeps the transaction open, so m_transaction is kept whether the call
    // succeeds or fails.
    m_transaction->commitRetaining(status.get());
    status.check(QStringLiteral("commit retaining"));
}

// A successful commit or rollback releases the interface; a failed commit
// leaves the transaction open, so the caller can still roll it back.
void Transaction::end(bool commit, const char *what)
{
    if (!m_transaction)
        throw Exception(QStringLiteral("The transaction is not active."), QLatin1String(what));
    Status status;
    if (commit)
        m_transaction->commit(status.get());
    else
        m_transaction->rollback(status.get());
    if (!status.failed()) {
        m_transaction = nullptr;
        return;
    }
    if (!commit) {
        // A transaction that cannot even roll back (connection lost) is gone.
        m_transaction->release();
        m_transaction = nullptr;
    }
    // After a failed commit m_transaction is still set here, so a later rollback() or the
    // destructor can still end it.
    status.check(QLatin1String(what));
}

void Transaction::release() noexcept
{
    if (!m_transaction)
        return;
    Status status;
    // Rolls back whatever is still open, without throwing; if the rollback fails, the interface is
    // released by hand.
    m_transaction->rollback(status.get());
    if (status.failed())
        m_transaction->release();
    m_transaction = nullptr;
}

} // namespace fb
