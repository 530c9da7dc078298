#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

/// A Firebird server of the test's own on a free loopback port, with its own
/// configuration, lock folder and security database (user SYSDBA with a
/// password made up for the run). It stops when the object goes. When the
/// server program is not installed or does not start, isRunning() is false
/// and failure() says why, so the test can skip.
class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    bool isRunning() const { return m_failure.isEmpty(); }
    const QString &failure() const { return m_failure; }

    /// "127.0.0.1/port:path", the way a workstation names a database on it.
    QString databaseString(const QString &path) const;
    QString user() const { return QStringLiteral("SYSDBA"); }
    const QString &password() const { return m_password; }
    /// A folder for the test's database files.
    QString dir() const { return m_root.path(); }

    /// Stops the server's process where it stands (SIGSTOP), as a frozen
    /// machine or a cut network looks to its clients: its connections stay
    /// open and nothing is answered. Thawed again when the object goes.
    void freeze();
    /// Lets a frozen server go on (SIGCONT).
    void thaw();

private:
    bool start();
    bool makeRoot();
    bool makeSecurityDatabase();
    bool waitUntilListening();
    QProcessEnvironment environment() const;

    QTemporaryDir m_root;
    QProcess m_server;
    quint16 m_port = 0;
    QString m_password;
    QString m_failure;
    bool m_frozen = false;
};

} // namespace testsupport
