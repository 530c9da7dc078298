#pragma once

#include "platform/fb/TransactionOptions.h"

namespace Firebird {
class IAttachment;
class ITransaction;
}

namespace fb {

class Connection;

/// A transaction on a Connection (move-only). It starts when built and rolls
/// back in its destructor unless committed or rolled back before. Several may
/// be open on one connection at once. It must be ended before its Connection
/// is closed or destroyed (a detach with open transactions fails); statements
/// running in it should not outlive it.
class Transaction {
public:
    explicit Transaction(Connection &connection, TransactionOptions options = {});
    /// Starts a transaction on a client attachment (for the layer's own classes).
    Transaction(Firebird::IAttachment *attachment, TransactionOptions options);
    Transaction(Transaction &&other) noexcept;
    Transaction &operator=(Transaction &&other) noexcept;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    ~Transaction();

    void commit();
    void rollback();
    /// Commits and keeps the transaction (and its cursors) going.
    void commitRetaining();
    bool isActive() const { return m_transaction != nullptr; }

    const TransactionOptions &options() const { return m_options; }
    /// The client interface, for the layer's own classes; null when ended.
    Firebird::ITransaction *handle() const { return m_transaction; }

private:
    void end(bool commit, const char *what);
    void release() noexcept;

    TransactionOptions m_options;
    Firebird::ITransaction *m_transaction = nullptr;
};

} // namespace fb
