#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <ibase.h>

namespace fb {

namespace detail {
struct StatusCopy;
}

/// The one error type of the Firebird layer. It carries a copy of the status
/// vector the client library returned, the first error code, the SQLCODE and
/// SQLSTATE, the message as the client library formats it (one line per status
/// entry, joined by "\n") and a context: the operation and the SQL text.
/// Parameter values and passwords never appear in the context or the message.
class Exception : public std::runtime_error {
public:
    /// An error of this layer's own, with no status from the engine.
    Exception(const QString &message, const QString &context);
    /// An error from a status vector the client library returned.
    static Exception fromStatus(const ISC_STATUS *status, const QString &context);

    /// isc_cancelled ("operation was cancelled"): an operation the program
    /// gave up on, as the engine reports one it cancelled.
    static Exception cancelled(const QString &context);
    /// The network error of a call on a connection the program abandoned
    /// ("Unable to complete network request to host ..."), which the error
    /// translation takes for a lost connection to open again.
    static Exception connectionLost(const std::string &server, const QString &context);

    /// The same error told in another context (the status is shared).
    Exception withContext(const QString &context) const;

    /// The client library's formatted text, e.g.
    /// "violation of PRIMARY or UNIQUE KEY constraint \"PK_X\" on table \"X\"".
    const QString &message() const { return m_message; }
    /// The first isc error code of the status vector (e.g. 335544665), 0 when none.
    ISC_STATUS gdsCode() const { return m_gdsCode; }
    /// The SQLCODE the client library derives from the status (e.g. -803).
    int sqlCode() const { return m_sqlCode; }
    /// The five-character SQLSTATE, empty when the status carries none.
    const QString &sqlState() const { return m_sqlState; }
    /// A copy of the status vector (kind/value pairs ending in isc_arg_end);
    /// its string arguments point into storage the exception keeps alive.
    const std::vector<intptr_t> &status() const { return *m_status; }
    /// What was being done: "attach database x", "execute: SELECT ...", etc.
    const QString &context() const { return m_context; }

    /// Whether the status vector carries `code` anywhere (not only first).
    bool hasCode(ISC_STATUS code) const;

    /// The same error, known to be a server that did not answer within
    /// `seconds` (the client reports it as a rejected connection).
    Exception withTimeout(int seconds) const;
    /// The connect time-out that ran out, in seconds; 0 for any other error.
    int timedOutAfter() const { return m_timedOutAfter; }

private:
    Exception(const QString &message, std::shared_ptr<const detail::StatusCopy> copy, const QString &context);

    QString m_message;
    std::shared_ptr<const detail::StatusCopy> m_copy;
    const std::vector<intptr_t> *m_status = nullptr;
    QString m_context;
    ISC_STATUS m_gdsCode = 0;
    int m_sqlCode = 0;
    QString m_sqlState;
    int m_timedOutAfter = 0;
};

} // namespace fb
