/*
 * Builds fb::Exception from a Firebird status vector. The vector is deep-copied into a shared
 * StatusCopy so that its string arguments outlive the client's buffers. The message is formatted
 * from that copy, and the constructor reads the first error code, SQLCODE and SQLSTATE from it.
 * Copies made by withContext and withTimeout share the same StatusCopy.
 */
#include "platform/fb/Exception.h"

#include "platform/fb/Win1252.h"

#include <QStringList>

namespace fb {

// The status vector and the texts its string arguments point to, shared by
// copies of the exception so that the pointers stay valid.
struct detail::StatusCopy {
    std::vector<intptr_t> status;
    std::vector<QByteArray> strings;
};

namespace {

std::shared_ptr<const detail::StatusCopy> copyStatus(const ISC_STATUS *status)
{
    auto copy = std::make_shared<detail::StatusCopy>();
    const ISC_STATUS *s = status;
    // Walks kind/value items until isc_arg_end; a null status yields only the terminator.
    while (s && *s != isc_arg_end) {
        const intptr_t kind = *s++;
        // A counted string takes three entries (kind, length, pointer). It is copied with its
        // length and stored as an ordinary isc_arg_string pair, so the copy holds only pairs.
        if (kind == isc_arg_cstring) {
            const auto length = qsizetype(*s++);
            copy->strings.emplace_back(reinterpret_cast<const char *>(*s++), length);
            copy->status.push_back(isc_arg_string);
            copy->status.push_back(0);
        } else if (kind == isc_arg_string || kind == isc_arg_interpreted || kind == isc_arg_sql_state) {
            // These kinds point at a nul-terminated string, which is copied up to its nul.
            copy->strings.emplace_back(reinterpret_cast<const char *>(*s++));
            copy->status.push_back(kind);
            copy->status.push_back(0);
        } else {
            copy->status.push_back(kind);
            copy->status.push_back(*s++);
        }
    }
    copy->status.push_back(isc_arg_end);
    // The strings are final now: point the vector at them.
    std::size_t next = 0;
    // Walks the pairs in push order, so the n-th string-kind pair gets the n-th copied string.
    for (std::size_t i = 0; i + 1 < copy->status.size(); i += 2) {
        const intptr_t kind = copy->status[i];
        if (kind == isc_arg_string || kind == isc_arg_interpreted || kind == isc_arg_sql_state)
            copy->status[i + 1] = reinterpret_cast<intptr_t>(copy->strings[next++].constData());
    }
    return copy;
}

// One line per message of the status, as the client library words them.
QString formatStatus(const ISC_STATUS *status)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = status;
    // Each fb_interpret call writes one message into buffer, at most 1024 bytes, and advances
    // cursor. It returns 0 once none is left.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << Win1252::decodeMessage(buffer);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// A status of only isc_arg_end leaves gdsCode, sqlCode and sqlState at their defaults.
Exception::Exception(const QString &message, const QString &context)
    : Exception(message, std::make_shared<detail::StatusCopy>(detail::StatusCopy{{isc_arg_end}, {}}), context)
{
}

Exception::Exception(const QString &message, std::shared_ptr<const detail::StatusCopy> copy, const QString &context)
    : std::runtime_error(message.toStdString()),
      m_message(message),
      m_copy(std::move(copy)),
      m_status(&m_copy->status),
      m_context(context)
{
    const auto &s = *m_status;
    // Only a vector that starts with isc_arg_gds has a first error code; size above 2 ensures the
    // code and the terminator follow it.
    if (s.size() > 2 && s[0] == isc_arg_gds)
        m_gdsCode = ISC_STATUS(s[1]);
    if (m_gdsCode != 0) {
        m_sqlCode = int(isc_sqlcode(s.data()));
        // fb_sqlstate fills five characters; the zeroed sixth byte stays the terminator.
        char state[6] = {};
        fb_sqlstate(state, s.data());
        m_sqlState = QString::fromLatin1(state);
    }
}

Exception Exception::fromStatus(const ISC_STATUS *status, const QString &context)
{
    auto copy = copyStatus(status);
    return Exception(formatStatus(copy->status.data()), copy, context);
}

Exception Exception::cancelled(const QString &context)
{
    const ISC_STATUS status[] = {isc_arg_gds, isc_cancelled, isc_arg_end};
    return fromStatus(status, context);
}

Exception Exception::connectionLost(const std::string &server, const QString &context)
{
    // The server name is a string argument that copyStatus copies, so the exception does not
    // depend on `server` living on.
    const ISC_STATUS status[] = {isc_arg_gds, isc_network_error, isc_arg_string,
                                 reinterpret_cast<ISC_STATUS>(server.c_str()), isc_arg_gds, isc_net_write_err,
                                 isc_arg_end};
    return fromStatus(status, context);
}

Exception Exception::withContext(const QString &context) const
{
    // Goes through the constructor so the codes are read again; timedOutAfter is copied by hand
    // because the constructor leaves it at 0.
    Exception copy(m_message, m_copy, context);
    copy.m_timedOutAfter = m_timedOutAfter;
    return copy;
}

Exception Exception::withTimeout(int seconds) const
{
    Exception copy(*this);
    copy.m_timedOutAfter = seconds;
    return copy;
}

bool Exception::hasCode(ISC_STATUS code) const
{
    const auto &s = *m_status;
    // The copy holds no counted strings, so every argument is a pair.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        if (s[i] == isc_arg_gds && s[i + 1] == code)
            return true;
    }
    return false;
}

} // namespace fb
