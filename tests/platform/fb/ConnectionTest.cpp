/*
 * Checks fb::Connection and ConnectionOptions against throwaway databases and, where one can be
 * started, a test server: the default credentials and their environment overrides, telling server
 * strings from file paths, creating a database, moving a connection, and failed attaches.
 * scalarText reads a single value, and expectClearError requires that opening a connection throws.
 * A failed attach must report its engine code, name the database in its context and never show the
 * password.
 */
#include "platform/fb/Connection.h"
#include "platform/fb/Credentials.h"
#include "platform/fb/Exception.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "tests/support/FirebirdServer.h"
#include "tests/support/TempDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using fb::Connection;
using fb::ConnectionOptions;
using fb::Statement;

namespace {

// Runs outside any explicit transaction (nullptr). The result is dereferenced unchecked, so the
// query must yield a value. Trimming lets fixed-width system columns, padded with spaces, compare
// equal to a plain name.
QString scalarText(Connection &conn, const char *sql)
{
    return Statement::queryScalar(conn, nullptr, QLatin1String(sql))->toString().trimmed();
}

// The error says what failed and never shows the password.
void expectClearError(const ConnectionOptions &options, ISC_STATUS code)
{
    // The constructor is the attach, so it must throw before the FAIL below is reached.
    try {
        Connection conn(options);
        FAIL() << "connected to " << options.database().toStdString();
    } catch (const fb::Exception &e) {
        EXPECT_EQ(e.gdsCode(), code) << e.message().toStdString();
        EXPECT_FALSE(e.message().isEmpty());
        // Only the context has to name the database, so a user can tell which attach failed.
        EXPECT_TRUE(e.context().contains(options.database())) << e.context().toStdString();
        // The password is checked in both message and context, since either may reach a log or a
        // dialog.
        EXPECT_FALSE(e.message().contains(options.password()));
        EXPECT_FALSE(e.context().contains(options.password()));
    }
}

} // namespace

// Both variables are cleared first, so the expected defaults come from the code and not from the
// runner's environment. They are cleared again at the end so later tests see the defaults.
TEST(ConnectionOptionsTest, defaultsAreTheProductsCredentialsOverridableByEnvironment)
{
    qunsetenv("PRAVOLT_DB_USER");
    qunsetenv("PRAVOLT_DB_PASSWORD");
    ConnectionOptions plain;
    EXPECT_EQ(plain.user(), QStringLiteral("MDWZMSG2"));
    EXPECT_EQ(plain.password(), QStringLiteral("vrem"));
    EXPECT_EQ(plain.charSet(), QStringLiteral("NONE"));
    EXPECT_EQ(plain.dialect(), 3);

    qputenv("PRAVOLT_DB_USER", "OUTRO");
    qputenv("PRAVOLT_DB_PASSWORD", "segredo");
    // A fresh ConnectionOptions and a fresh defaultCredentials call must both see the new values,
    // so the environment is read on each construction, not once at startup.
    EXPECT_EQ(fb::defaultCredentials().user, QStringLiteral("OUTRO"));
    EXPECT_EQ(ConnectionOptions().password(), QStringLiteral("segredo"));
    qunsetenv("PRAVOLT_DB_USER");
    qunsetenv("PRAVOLT_DB_PASSWORD");
}

TEST(ConnectionOptionsTest, tellsServersFromFiles)
{
    const struct {
        const char *database;
        bool remote;
    } cases[] = {
        {"/var/db/KOVA2019.FDB", false}, {"KOVA2019.FDB", false},        {"C:\\KOVA\\KOVA2019.FDB", false},
        {"C:/KOVA/KOVA2019.FDB", false}, {"server:C:\\KOVA\\K.FDB", true}, {"server/3051:/db/k.fdb", true},
        {"127.0.0.1:/db/k.fdb", true},   {"inet://host/db", true},        {"/tmp/a:b/k.fdb", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConnectionOptions().setDatabase(QString::fromUtf8(c.database)).isRemote(), c.remote) << c.database;
}

// Each character set gets its own file in the temporary directory. The final attach uses only the
// path, showing the closed file persists with the options' defaults.
TEST(ConnectionTest, createMakesADialect3DatabaseWithTheCharset)
{
    QTemporaryDir dir;
    for (const char *charSet : {"NONE", "WIN1252"}) {
        const QString path = dir.filePath(QStringLiteral("%1.fdb").arg(QLatin1String(charSet)));
        Connection conn = Connection::create(ConnectionOptions().setDatabase(path).setCharSet(QLatin1String(charSet)));
        EXPECT_TRUE(conn.isOpen());
        EXPECT_EQ(scalarText(conn, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"), QLatin1String(charSet));
        EXPECT_EQ(scalarText(conn, "SELECT MON$SQL_DIALECT FROM MON$DATABASE"), QStringLiteral("3"));
        EXPECT_EQ(scalarText(conn, "SELECT MON$PAGE_SIZE FROM MON$DATABASE"), QStringLiteral("8192"));
        conn.close();
        EXPECT_FALSE(conn.isOpen());
        EXPECT_TRUE(Connection(ConnectionOptions().setDatabase(path)).isOpen());
    }
}

TEST(ConnectionTest, movedConnectionKeepsWorking)
{
    testsupport::TempDatabase db;
    Connection a = db.connect();
    Connection b(std::move(a));
    EXPECT_FALSE(a.isOpen());
    EXPECT_EQ(scalarText(b, "SELECT 1 FROM RDB$DATABASE"), QStringLiteral("1"));
    // A moved-from connection must fail with fb::Exception when used, not crash.
    EXPECT_THROW(Statement(a, nullptr, QStringLiteral("SELECT 1 FROM RDB$DATABASE")), fb::Exception);
}

TEST(ConnectionTest, missingDatabaseFileIsAClearError)
{
    QTemporaryDir dir;
    expectClearError(ConnectionOptions().setDatabase(dir.filePath(QStringLiteral("none.fdb"))), 335544344);
    // A failed attach to a missing file must not create it.
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a file was left behind";
}

TEST(ConnectionTest, serverThatDoesNotAnswerIsAClearError)
{
    QTemporaryDir dir;
    // "host/port:" syntax aims at loopback port 1, so the attach goes over the network and fails
    // there.
    expectClearError(ConnectionOptions().setDatabase(QStringLiteral("127.0.0.1/1:") + dir.filePath(QStringLiteral("x.fdb"))),
                     335544721);
}

TEST(ConnectionTest, wrongPasswordIsRefusedByTheServer)
{
    testsupport::FirebirdServer server;
    if (!server.isRunning())
        GTEST_SKIP() << server.failure().toStdString();
    const QString path = server.dir() + QStringLiteral("/remote.fdb");
    // The database is created by plain path, not through the server string, and closed before the
    // server attaches to it.
    Connection::create(ConnectionOptions().setDatabase(path)).close();

    const auto options = [&](const QString &password) {
        return ConnectionOptions().setDatabase(server.databaseString(path)).setUser(server.user()).setPassword(password);
    };
    expectClearError(options(QStringLiteral("errada-") + server.password()), 335544472);

    Connection good(options(server.password()));
    // Only user attachments (system flag 0) are counted. Exactly one means the refused login left
    // none behind.
    EXPECT_EQ(scalarText(good, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"), QStringLiteral("1"))
        << "the refused login left an attachment behind";
}

// The engine refuses to detach with uncommitted changes but shuts the
// attachment down all the same: the error must say so and nothing may pretend
// the connection or the transaction still works.
TEST(ConnectionTest, closingWithUncommittedChangesFailsLoudly)
{
    testsupport::TempDatabase db;
    Connection conn = db.connect();
    Statement::executeOnce(conn, nullptr, QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    fb::Transaction tx(conn);
    Statement::executeOnce(conn, &tx, QStringLiteral("INSERT INTO T VALUES (1)"));
    try {
        conn.close();
        FAIL() << "detached with uncommitted changes";
    } catch (const fb::Exception &e) {
        // The engine code is checked alone, since the message wording comes from the client
        // library.
        EXPECT_EQ(e.gdsCode(), 335544357) << e.message().toStdString(); // open transactions
    }
    EXPECT_FALSE(conn.isOpen());
    // The transaction's attachment is gone, so commit must throw rather than appear to succeed.
    EXPECT_THROW(tx.commit(), fb::Exception);
    Connection again = db.connect();
    // The table, created outside the transaction, survives. Zero rows shows the uncommitted insert
    // went back.
    EXPECT_EQ(scalarText(again, "SELECT COUNT(*) FROM T"), QStringLiteral("0"));
}
