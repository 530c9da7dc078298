#pragma once

#include "platform/fb/Credentials.h"

#include <QString>
#include <optional>

namespace fb {

/// What a Connection attaches to and how. A database that is a plain file path
/// opens through the embedded engine; "host:path" or "host/port:path" goes to
/// a Firebird server. User and password default to defaultCredentials().
///
///     fb::Connection conn(fb::ConnectionOptions().setDatabase(path).setCharSet("WIN1252"));
class ConnectionOptions {
public:
    ConnectionOptions();

    ConnectionOptions &setDatabase(const QString &database);
    ConnectionOptions &setUser(const QString &user);
    ConnectionOptions &setPassword(const QString &password);
    ConnectionOptions &setCredentials(const Credentials &credentials);
    /// "NONE" (the default) or "WIN1252"; text is Windows-1252 either way.
    ConnectionOptions &setCharSet(const QString &charSet);
    ConnectionOptions &setDialect(int dialect);
    /// An SQL role; empty (the default) for none.
    ConnectionOptions &setRole(const QString &role);
    /// Makes the attach (or create) also switch the database's forced writes
    /// on or off, which only its owner may do. Left unset, the database keeps
    /// its setting. Off suits throwaway databases: no sync per page write.
    ConnectionOptions &setForcedWrites(bool on);
    /// Seconds a server has to answer the connection before the attach gives
    /// up (the client's own default is three minutes, a long time to look at
    /// a frozen screen). Plain files of this machine do not use it.
    ConnectionOptions &setConnectTimeout(int seconds);

    const QString &database() const { return m_database; }
    const QString &user() const { return m_user; }
    const QString &password() const { return m_password; }
    const QString &charSet() const { return m_charSet; }
    int dialect() const { return m_dialect; }
    const QString &role() const { return m_role; }
    std::optional<bool> forcedWrites() const { return m_forcedWrites; }
    int connectTimeout() const { return m_connectTimeout; }

    /// The connect time-out of new options, in seconds.
    static constexpr int defaultConnectTimeout = 30;

    /// Whether database() names a server ("host:path", "host/port:path"),
    /// telling a Windows drive letter ("C:\x") apart from a host name.
    bool isRemote() const;
    /// The server database() names ("host", "host/port"); empty for a file
    /// of this machine.
    QString server() const;

private:
    QString m_database;
    QString m_user;
    QString m_password;
    QString m_charSet = QStringLiteral("NONE");
    int m_dialect = 3;
    QString m_role;
    std::optional<bool> m_forcedWrites;
    int m_connectTimeout = defaultConnectTimeout;
};

} // namespace fb
