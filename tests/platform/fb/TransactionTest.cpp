/*
 * Tests fb::Transaction with two connections to one temporary database whose T starts with the
 * single row (1, 'one'). The count and valueOfOne helpers run in the given transaction, or in an
 * autocommit statement when it is null. The lock tests hold a row update open on the first
 * connection while runAside runs a competing statement on its own thread and connection.
 * stillWaiting and waitsForTheLock show whether that statement is blocked before the holder
 * commits or rolls back.
 */
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using fb::Statement;
using fb::Transaction;
using fb::TransactionOptions;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fb::ScriptRunner(first).runText(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10));"
            "INSERT INTO T VALUES (1, 'one');"));
    }

    // A null tx makes queryScalar run and commit on its own.
    static std::int64_t count(fb::Connection &conn, Transaction *tx = nullptr)
    {
        return Statement::queryScalar(conn, tx, QStringLiteral("SELECT COUNT(*) FROM T"))->toInt64();
    }
    static QString valueOfOne(fb::Connection &conn, Transaction *tx = nullptr)
    {
        return Statement::queryScalar(conn, tx, QStringLiteral("SELECT V FROM T WHERE ID = 1"))->toString();
    }

    testsupport::TempDatabase db;
    fb::Connection first = db.connect();
    fb::Connection second = db.connect();
};

} // namespace

TEST_F(TransactionTest, committedRowIsSeenByAnotherConnectionsReadCommittedTransaction)
{
    // A default Transaction; the test name calls it read committed.
    Transaction reader(second);
    EXPECT_EQ(count(second, &reader), 1);
    Transaction writer(first);
    Statement::executeOnce(first, &writer, QStringLiteral("INSERT INTO T VALUES (2, 'two')"));
    EXPECT_EQ(count(second, &reader), 1) << "uncommitted row visible";
    writer.commit();
    EXPECT_FALSE(writer.isActive());
    // The same open reader transaction sees the row once the writer commits.
    EXPECT_EQ(count(second, &reader), 2);
}

TEST_F(TransactionTest, autocommitStatementIsSeenByAnotherConnection)
{
    Statement::executeOnce(first, nullptr, QStringLiteral("INSERT INTO T VALUES (2, 'two')"));
    EXPECT_EQ(count(second), 2);
}

TEST_F(TransactionTest, snapshotKeepsItsView)
{
    Transaction snapshot(second, TransactionOptions().setIsolation(TransactionOptions::Isolation::Snapshot));
    EXPECT_EQ(count(second, &snapshot), 1);
    Statement::executeOnce(first, nullptr, QStringLiteral("INSERT INTO T VALUES (2, 'two')"));
    // The snapshot keeps the count it first saw even after the other connection's autocommit
    // insert.
    EXPECT_EQ(count(second, &snapshot), 1);
}

TEST_F(TransactionTest, destructorRollsBack)
{
    {
        Transaction tx(first);
        Statement::executeOnce(first, &tx, QStringLiteral("INSERT INTO T VALUES (2, 'two')"));
        EXPECT_EQ(count(first, &tx), 2);
    }
    // Leaving the scope destroys tx, which rolls back the insert for both connections.
    EXPECT_EQ(count(first), 1);
    EXPECT_EQ(count(second), 1);
}

TEST_F(TransactionTest, severalTransactionsOnOneConnection)
{
    Transaction a(first);
    Transaction b(first);
    Statement::executeOnce(first, &a, QStringLiteral("INSERT INTO T VALUES (2, 'a')"));
    Statement::executeOnce(first, &b, QStringLiteral("INSERT INTO T VALUES (3, 'b')"));
    a.commit();
    b.rollback();
    EXPECT_EQ(count(second), 2);
    // b has already ended, so committing it again throws.
    EXPECT_THROW(b.commit(), fb::Exception);
}

TEST_F(TransactionTest, commitRetainingKeepsTheTransaction)
{
    Transaction tx(first);
    Statement::executeOnce(first, &tx, QStringLiteral("INSERT INTO T VALUES (2, 'two')"));
    // The work so far becomes visible to others while tx stays open.
    tx.commitRetaining();
    EXPECT_TRUE(tx.isActive());
    EXPECT_EQ(count(second), 2);
    Statement::executeOnce(first, &tx, QStringLiteral("INSERT INTO T VALUES (3, 'three')"));
    tx.rollback();
    // The rollback undoes only the insert made after commitRetaining, so the count stays 2.
    EXPECT_EQ(count(second), 2);
}

namespace {

// Runs `sql` on a thread of its own, in a transaction of a connection of its
// own, and commits. The lock timeout bounds the test should the wait never end.
std::future<QString> runAside(const testsupport::TempDatabase &db, const QString &sql, TransactionOptions options)
{
    // db is captured by reference, so it must outlive the future; each test calls get() before its
    // fixture goes away.
    return std::async(std::launch::async, [&db, sql, options] {
        fb::Connection conn = db.connect();
        Transaction tx(conn, TransactionOptions(options).setLockTimeout(20));
        Statement s(conn, &tx, sql);
        s.execute();
        // A fetched row yields its first column as text; otherwise the affected row count does, so
        // an UPDATE of one row returns "1".
        const QString result = s.fetch() ? s.value(0).toString() : QString::number(s.affectedRows());
        // The statement is closed before the commit.
        s.close();
        tx.commit();
        return result;
    });
}

bool stillWaiting(std::future<QString> &f)
{
    // True when the statement has not finished within 300 ms.
    return f.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout;
}

// Waits until another attachment's statement waits for a record lock, as the
// monitoring tables count it (a fresh snapshot each time), or its update has
// ended; false when neither came in a minute. Only such an update conflicts
// with the holder's commit: one that reached the row after it would find the
// committed version and go through.
bool waitsForTheLock(fb::Connection &watcher, std::future<QString> &f)
{
    // Sums record waits over every attachment except the watcher's own.
    const QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(R.MON$RECORD_WAITS), 0) FROM MON$ATTACHMENTS A "
        "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < deadline) {
        if (Statement::queryScalar(watcher, nullptr, sql)->toInt64() > 0)
            return true;
        // Polls every 20 ms; a finished future means the update ended without a wait being seen.
        if (f.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready)
            return false;
    }
    return false;
}

} // namespace

TEST_F(TransactionTest, waitingUpdateGoesOnWhenTheLockHolderEnds)
{
    Transaction holder(first);
    Statement::executeOnce(first, &holder, QStringLiteral("UPDATE T SET V = 'held' WHERE ID = 1"));
    auto waiter = runAside(db, QStringLiteral("UPDATE T SET V = V || '+' WHERE ID = 1"), {});
    // The holder's uncommitted update blocks the waiter.
    EXPECT_TRUE(stillWaiting(waiter)) << "the update did not wait for the lock";
    holder.rollback();
    // After the rollback the waiter updates the original 'one', affecting one row and leaving
    // 'one+'.
    EXPECT_EQ(waiter.get(), QStringLiteral("1"));
    EXPECT_EQ(valueOfOne(second), QStringLiteral("one+"));
}

// With record versions, a waiting update of a row that the holder changed
// and committed is an update conflict: the engine does not run it again.
TEST_F(TransactionTest, waitingUpdateConflictsWhenTheLockHolderCommits)
{
    Transaction holder(first);
    Statement::executeOnce(first, &holder, QStringLiteral("UPDATE T SET V = 'held' WHERE ID = 1"));
    auto waiter = runAside(db, QStringLiteral("UPDATE T SET V = V || '+' WHERE ID = 1"), {});
    // ASSERT because the conflict arises only if the waiter reached the lock before the commit.
    ASSERT_TRUE(waitsForTheLock(second, waiter)) << "the update did not wait for the lock";
    holder.commit();
    try {
        waiter.get();
        FAIL() << "the waiting update overwrote a committed change";
    } catch (const fb::Exception &e) {
        EXPECT_EQ(e.gdsCode(), 335544336) << e.message().toStdString();
        EXPECT_TRUE(e.hasCode(335544451)) << e.message().toStdString();
    }
    // The holder's committed value stands.
    EXPECT_EQ(valueOfOne(second), QStringLiteral("held"));
}

TEST_F(TransactionTest, readerWithoutRecordVersionsWaitsForTheCommit)
{
    Transaction holder(first);
    Statement::executeOnce(first, &holder, QStringLiteral("UPDATE T SET V = 'held' WHERE ID = 1"));
    // Without record versions, a read-committed reader cannot skip the uncommitted version and
    // blocks on it.
    auto reader = runAside(db, QStringLiteral("SELECT V FROM T WHERE ID = 1"),
                           TransactionOptions().setIsolation(TransactionOptions::Isolation::ReadCommittedNoRecVersion));
    EXPECT_TRUE(stillWaiting(reader)) << "the read did not wait for the uncommitted version";
    holder.commit();
    // After the commit the reader sees the holder's value.
    EXPECT_EQ(reader.get(), QStringLiteral("held"));
}

TEST_F(TransactionTest, nowaitUpdateOfALockedRowFailsAtOnce)
{
    Transaction holder(first);
    Statement::executeOnce(first, &holder, QStringLiteral("UPDATE T SET V = 'held' WHERE ID = 1"));
    // setWait(false) makes the conflict fail at once instead of waiting for the holder.
    Transaction nowait(second, TransactionOptions().setWait(false));
    try {
        Statement::executeOnce(second, &nowait, QStringLiteral("UPDATE T SET V = 'other' WHERE ID = 1"));
        FAIL() << "update of a locked row went through";
    } catch (const fb::Exception &e) {
        EXPECT_EQ(e.gdsCode(), 335544336) << e.message().toStdString(); // deadlock
        EXPECT_TRUE(e.hasCode(335544451)) << e.message().toStdString(); // update conflict
    }
}
