#pragma once

#include "platform/fb/ConnectionOptions.h"

#include <memory>

namespace Firebird {
class IAttachment;
}

namespace fb {

namespace cancellation {
class ServerConnection;
}
class Status;

/// One attachment to a Firebird database (move-only; detaches in its
/// destructor). Transactions and statements made on it must be ended before
/// it is closed or destroyed; they hold the attachment itself, so moving the
/// Connection object is harmless. Errors are thrown as fb::Exception.
class Connection {
public:
    /// Attaches to options.database(); throws fb::Exception on failure.
    explicit Connection(const ConnectionOptions &options);
    Connection(Connection &&other) noexcept;
    Connection &operator=(Connection &&other) noexcept;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    /// Creates a new database (dialect 3, default character set taken from
    /// options.charSet()) and returns the connection to it.
    static Connection create(const ConnectionOptions &options, int pageSize = 8192);

    /// Whether the server of `options` (a database on a server) answers a
    /// fresh attach within a second: a refusal is an answer, a network error
    /// or the time-out is none. The attach is counted nowhere (see
    /// cancellation::attachUnderWay): it ends by itself. Never throws.
    static bool serverAnswers(const ConnectionOptions &options) noexcept;

    bool isOpen() const { return m_attachment != nullptr; }
    /// Detaches. Commit or roll back first: while a transaction that changed
    /// data is open the engine refuses the detach (fb::Exception) but shuts
    /// the attachment down anyway, so those changes are lost and the
    /// connection is closed all the same.
    void close();
    const ConnectionOptions &options() const { return m_options; }

    /// The client interface, for the layer's own classes; null when closed.
    Firebird::IAttachment *attachment() const { return m_attachment; }

private:
    Connection(const ConnectionOptions &options, Firebird::IAttachment *attachment);
    void release() noexcept;
    void detachKnown(Status &status) noexcept;
    /// Makes a connection to a server known to the cancellation, which may
    /// abandon it (see cancellation::abandonServerOf).
    void announce();

    ConnectionOptions m_options;
    Firebird::IAttachment *m_attachment = nullptr;
    std::unique_ptr<cancellation::ServerConnection> m_server; ///< while attached to a server
};

} // namespace fb
