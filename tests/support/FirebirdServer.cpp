/*
 * Starts a Firebird server private to one test and stops it when the object goes. The constructor
 * calls start(), which finds the server program, makes a password and a free loopback port, builds
 * a root folder with links to the installed files, a copied character-set module and its own
 * configuration, has isql make the security database, then launches the server and polls its port.
 * The server and isql both get an environment that points FIREBIRD and FIREBIRD_LOCK into that
 * root. A failing step that records its reason in m_failure makes isRunning() false. freeze() and
 * thaw() pause and resume the process by signals, and m_frozen keeps SIGCONT to a process that was
 * really stopped.
 */
#include "tests/support/FirebirdServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace testsupport {

namespace {

// Fixed install path. makeRoot() links and copies the engine's plugins, libraries and messages
// from here rather than shipping its own.
const QString firebirdHome = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

QString findProgram(const QString &name)
{
    // The search path comes first. /usr/sbin and /usr/bin are tried after it, for a program that
    // is installed but not on PATH.
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return path;
}

// Port 0 asks the system for any free port. The probe closes when it leaves scope, which frees the
// port for the server. A result of 0 means listening failed, and start() treats it as a failure.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only when the file opens and every byte is written. Empty content writes 0 of 0 bytes
    // and still succeeds, which the empty databases.conf relies on.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

FirebirdServer::FirebirdServer()
{
    // The process may have started but never listened. Killing and waiting here keeps a
    // half-started server from outliving the object.
    if (!start()) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

FirebirdServer::~FirebirdServer()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // A stopped process does not act on SIGTERM until it is continued. Without the thaw, a frozen
    // server would use up the whole ten-second wait and then be killed.
    thaw();
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

void FirebirdServer::freeze()
{
    // m_frozen is set only when the signal was delivered, so a later thaw() sends SIGCONT only to
    // a process this object stopped.
    if (m_server.state() != QProcess::NotRunning && ::kill(pid_t(m_server.processId()), SIGSTOP) == 0)
        m_frozen = true;
}

void FirebirdServer::thaw()
{
    if (m_frozen && m_server.state() != QProcess::NotRunning)
        ::kill(pid_t(m_server.processId()), SIGCONT);
    // Cleared even when the process has already exited, so a second thaw() does nothing.
    m_frozen = false;
}

QString FirebirdServer::databaseString(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
}

QProcessEnvironment FirebirdServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // FIREBIRD makes the process read firebird.conf from the root. FIREBIRD_LOCK points at the
    // lock folder that makeRoot() creates.
    env.insert(QStringLiteral("FIREBIRD"), m_root.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_root.filePath(QStringLiteral("lock")));
    return env;
}

bool FirebirdServer::start()
{
    const QString program = findProgram(QStringLiteral("firebird"));
    if (program.isEmpty()) {
        m_failure = QStringLiteral("the Firebird server program is not installed (package firebird3.0-server)");
        return false;
    }
    // A random 64-bit number written in base 36, at most 13 characters. It is made before
    // makeSecurityDatabase() writes it into the SYSDBA user.
    m_password = QString::number(QRandomGenerator::global()->generate64(), 36);
    m_port = freePort();
    // Order matters. makeRoot() writes the configuration that names security3.fdb before
    // makeSecurityDatabase() creates that file, and the chain stops at the first failing step.
    if (!m_root.isValid() || m_port == 0 || !makeRoot() || !makeSecurityDatabase())
        return false;
    m_server.setProcessEnvironment(environment());
    m_server.setProgram(program);
    // Merged channels let waitUntilListening() report the server's error output along with its
    // standard output.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start();
    // waitForStarted only says the process was launched. Whether it accepts connections is checked
    // next.
    if (!m_server.waitForStarted(10000)) {
        m_failure = QStringLiteral("the Firebird server did not start: ") + m_server.errorString();
        return false;
    }
    return waitUntilListening();
}

// A root folder of the server's own: the installed plugins and messages, a
// configuration that listens on the loopback port only, and no aliases.
bool FirebirdServer::makeRoot()
{
    const QDir root(m_root.path());
    root.mkdir(QStringLiteral("lock"));
    // The link results are not checked. A missing entry shows up later, when the server fails to
    // start or to listen.
    for (const char *entry : {"plugins", "UDF", "lib", "firebird.msg", "plugins.conf"})
        QFile::link(firebirdHome + QLatin1Char('/') + QLatin1String(entry), root.filePath(QLatin1String(entry)));
    // The character sets' module must be a file of the root's own: the engine
    // defines no character set (WIN1252 and the like) from a linked one.
    root.mkdir(QStringLiteral("intl"));
    QFile::copy(firebirdHome + QStringLiteral("/intl/libfbintl.so"), root.filePath(QStringLiteral("intl/libfbintl.so")));
    // %1 is used twice. The port sets both RemoteServicePort and IpcName, so servers on different
    // ports also get different IPC names.
    const QString config = QStringLiteral("RemoteServicePort = %1\n"
                                          "RemoteBindAddress = 127.0.0.1\n"
                                          "SecurityDatabase = %2\n"
                                          "ServerMode = Super\n"
                                          "IpcName = PRAVOLT_TEST_%1\n"
                                          "AuthServer = Srp\n"
                                          "UserManager = Srp\n")
                               .arg(m_port)
                               .arg(root.filePath(QStringLiteral("security3.fdb")));
    // An empty databases.conf gives the server no aliases. Clients must name databases by full
    // path.
    if (!writeFile(root.filePath(QStringLiteral("firebird.conf")), config.toUtf8())
        || !writeFile(root.filePath(QStringLiteral("databases.conf")), QByteArray())) {
        m_failure = QStringLiteral("cannot write the test server's configuration");
        return false;
    }
    return true;
}

// The security database is made by isql in a process of its own, because the
// client library of this process already read the system configuration.
bool FirebirdServer::makeSecurityDatabase()
{
    const QString isql = findProgram(QStringLiteral("isql-fb"));
    const QString script = m_root.filePath(QStringLiteral("security.sql"));
    // One script creates the security database file and the SYSDBA user with this run's password.
    const QString sql = QStringLiteral("CREATE DATABASE '%1';\n"
                                       "CREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\n"
                                       "COMMIT;\n")
                            .arg(m_root.filePath(QStringLiteral("security3.fdb")), m_password);
    if (isql.isEmpty() || !writeFile(script, sql.toUtf8())) {
        m_failure = QStringLiteral("isql-fb is needed to make the test server's security database");
        return false;
    }
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                         QStringLiteral("-i"), script});
    const bool done = process.waitForFinished(30000);
    // The script holds the password in plain text. It is removed before the result is checked, so
    // no outcome leaves it behind.
    QFile::remove(script);
    // A timeout, a crash and a nonzero exit all fail. isql's merged output becomes the failure
    // text.
    if (!done || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_failure = QStringLiteral("cannot make the test server's security database: ")
                    + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

bool FirebirdServer::waitUntilListening()
{
    // Fifteen seconds in all. Each try spends up to 500 ms connecting, then sleeps 100 ms.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        // A server that exited will never listen. Returning at once with its output saves waiting
        // out the deadline.
        if (m_server.state() != QProcess::Running) {
            m_failure = QStringLiteral("the Firebird server stopped: ") + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        // An accepted connection proves the server is listening. The socket closes as it leaves
        // scope.
        if (socket.waitForConnected(500))
            return true;
        QThread::msleep(100);
    }
    m_failure = QStringLiteral("the Firebird server did not listen on port %1").arg(m_port);
    return false;
}

} // namespace testsupport
