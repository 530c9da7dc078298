/*
 * Tests fb::Statement against a fresh temporary database whose SetUp creates one table T with a
 * column for each type under test. Most tests go through roundTrip, which empties T, binds one
 * Value into a named column of a single row and reads that column back as a Value. Other tests
 * drive a Statement by hand: prepare, set parameters, execute, then fetch until false. Together
 * they check value kinds and conversions, character sets, column metadata, re-execution, affected
 * rows and RETURNING, misuse of the API, and the details an fb::Exception carries.
 */
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

using fb::Statement;
using fb::Value;
using text::Decimal;

namespace {

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One column per type lets roundTrip reach any type by column name alone, and ID is the
        // primary key that roundTrip must keep free.
        fb::ScriptRunner(conn).runText(QStringLiteral(R"(
            CREATE TABLE T (
                ID INTEGER NOT NULL CONSTRAINT PK_T PRIMARY KEY,
                S SMALLINT, B BIGINT, N NUMERIC(15,2), D DOUBLE PRECISION,
                DT DATE, TM TIME, TS TIMESTAMP,
                C CHAR(10), V VARCHAR(40), WV VARCHAR(40) CHARACTER SET WIN1252,
                BT BLOB SUB_TYPE TEXT, BB BLOB SUB_TYPE BINARY, BO BOOLEAN);
        )"));
    }

    // The column name is spliced into the SQL text and only the value is bound. Deleting first
    // frees ID 1, so one test can call this many times without a duplicate key on PK_T. The
    // dereference assumes the SELECT returns a row, which the INSERT ensures.
    Value roundTrip(const char *column, const Value &value)
    {
        Statement::executeOnce(conn, nullptr, QStringLiteral("DELETE FROM T"));
        Statement::executeOnce(conn, nullptr, QStringLiteral("INSERT INTO T (ID, %1) VALUES (1, ?)").arg(QLatin1String(column)),
                               {value});
        return *Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT %1 FROM T").arg(QLatin1String(column)));
    }

    // db is declared before conn so that it is built first, because conn is initialised from
    // db.connect().
    testsupport::TempDatabase db;
    fb::Connection conn = db.connect();
};

} // namespace

TEST_F(StatementTest, win1252TextThroughCharsetNoneIsStoredAsSingleBytes)
{
    // The text mixes accented letters with a euro sign, so every character needs a single-byte
    // code in the target encoding.
    const QString text = QStringLiteral("Ação São João ç €");
    Statement::executeOnce(conn, nullptr, QStringLiteral("INSERT INTO T (ID, V, WV) VALUES (1, ?, ?)"), {text, text});

    Statement read(conn, nullptr,
                   QStringLiteral("SELECT V, WV, OCTET_LENGTH(V), CAST(V AS VARCHAR(40) CHARACTER SET OCTETS) FROM T"));
    read.execute();
    ASSERT_TRUE(read.fetch());
    EXPECT_EQ(read.value(0).toString(), text);
    EXPECT_EQ(read.value(1).toString(), text);
    // An octet length equal to the character count shows that each character was stored as one
    // byte.
    EXPECT_EQ(read.value(2).toInt64(), text.size());
    // The OCTETS cast exposes the raw stored bytes, which are compared with an exact expected
    // sequence.
    EXPECT_EQ(read.value(3).toBytes(), QByteArray("A\xE7\xE3o S\xE3o Jo\xE3o \xE7 \x80"));
    EXPECT_FALSE(read.fetch());

    // The same bytes read through a WIN1252 connection.
    conn.close();
    // The default connection is closed first; a second connection from the same options with
    // charset WIN1252 must decode the stored bytes to the same text.
    fb::Connection win(db.options().setCharSet(QStringLiteral("WIN1252")));
    EXPECT_EQ(Statement::queryScalar(win, nullptr, QStringLiteral("SELECT V FROM T"))->toString(), text);
    EXPECT_EQ(Statement::queryScalar(win, nullptr, QStringLiteral("SELECT WV FROM T"))->toString(), text);
}

TEST_F(StatementTest, valuesRoundTripExactly)
{
    const QDateTime stamp(QDate(2019, 12, 31), QTime(23, 59, 58, 123));
    // The cases sit at range edges: SMALLINT and BIGINT minimum and maximum, dates in years 1 and
    // 9999, and times with milliseconds.
    const struct {
        const char *column;
        Value value;
    } cases[] = {
        {"N", Decimal(1234567890123, 2)},
        {"N", Decimal(-1, 2)},
        {"N", Decimal(0, 2)},
        {"S", Value(-32768)},
        {"B", Value(std::int64_t(9223372036854775807LL))},
        {"B", Value(std::int64_t(-9223372036854775807LL - 1))},
        {"D", Value(0.1)},
        {"D", Value(-1.5e300)},
        {"DT", QDate(2019, 1, 1)},
        {"DT", QDate(1, 1, 1)},
        {"DT", QDate(9999, 12, 31)},
        {"TM", QTime(13, 45, 7, 891)},
        {"TS", stamp},
        {"V", QString()},
        {"V", QStringLiteral("x")},
        {"BO", true},
        {"BO", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundTrip(c.column, c.value), c.value) << c.column << " " << c.value.toString().toStdString();
    // The decimal's text keeps its scale: Decimal(1234567890123, 2) prints as 12345678901.23 and
    // Decimal(-1, 2) as -0.01.
    EXPECT_EQ(roundTrip("N", Decimal(1234567890123, 2)).toDecimal().toString(), QStringLiteral("12345678901.23"));
    EXPECT_EQ(roundTrip("N", Decimal(-1, 2)).toDecimal().toString(), QStringLiteral("-0.01"));
}

TEST_F(StatementTest, timestampsKeepTheirWallClockInAnyZone)
{
    // 2018-11-04 00:30 did not exist in São Paulo (clocks went 00:00 -> 01:00).
    qputenv("TZ", "America/Sao_Paulo");
    // Both queries run while TZ names a zone where 00:30 that night did not exist locally. Reading
    // that timestamp back unchanged shows the value is kept as a wall clock and not converted
    // through local time.
    const Value gap = *Statement::queryScalar(conn, nullptr,
                                              QStringLiteral("SELECT TIMESTAMP '2018-11-04 00:30:00' FROM RDB$DATABASE"));
    const Value plain = *Statement::queryScalar(conn, nullptr,
                                                QStringLiteral("SELECT TIMESTAMP '2019-07-01 12:00:00' FROM RDB$DATABASE"));
    // TZ is cleared before the checks so later tests do not run in that zone.
    qunsetenv("TZ");
    EXPECT_TRUE(gap.toDateTime().isValid());
    EXPECT_EQ(gap.toDateTime().date(), QDate(2018, 11, 4));
    EXPECT_EQ(gap.toDateTime().time(), QTime(0, 30));
    EXPECT_EQ(plain.toDateTime().time(), QTime(12, 0));
    EXPECT_EQ(Value(2.5).toString(), QStringLiteral("2.5"));
}

TEST_F(StatementTest, nullStaysDistinctFromEmptyText)
{
    EXPECT_TRUE(roundTrip("V", Value::null()).isNull());
    // An empty string comes back non-null, yet toString() still equals QString(); only isNull()
    // separates it from NULL.
    const Value empty = roundTrip("V", QStringLiteral(""));
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.toString(), QString());
    EXPECT_TRUE(roundTrip("BT", Value::null()).isNull());
    // An invalid QDate is bound as NULL.
    EXPECT_TRUE(roundTrip("DT", QDate()).isNull());
}

TEST_F(StatementTest, charKeepsTrailingBlanks)
{
    // CHAR(10) pads "ab" with eight blanks to its declared length, and the padding survives the
    // read.
    EXPECT_EQ(roundTrip("C", QStringLiteral("ab")).toString(), QStringLiteral("ab        "));
}

TEST_F(StatementTest, blobsRoundTripWhole)
{
    QString text;
    // About 20000 lines with non-ASCII letters, so the text blob is far longer than a single
    // segment would be.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("Linha %1 ação\n").arg(i);
    QByteArray bytes;
    // 200000 bytes cycling through every value from 0 to 255, including zero bytes.
    for (int i = 0; i < 200000; ++i)
        bytes.append(char(i % 256));
    EXPECT_EQ(roundTrip("BT", text).toString(), text);
    const Value binary = roundTrip("BB", bytes);
    EXPECT_EQ(binary.kind(), Value::Kind::Bytes);
    EXPECT_EQ(binary.toBytes(), bytes);
    // An empty byte array comes back as an empty byte array.
    EXPECT_EQ(roundTrip("BB", QByteArray()).toBytes(), QByteArray());
}

TEST_F(StatementTest, decimalsAndTextConvertToTheColumnType)
{
    // The engine rounds a longer decimal half away from zero, as for a literal.
    EXPECT_EQ(roundTrip("N", Decimal(1005, 3)).toDecimal(), Decimal(101, 2));
    // Decimal(-1005, 3) is -1.005, which becomes -1.01 at scale 2: half away from zero, not toward
    // it.
    EXPECT_EQ(roundTrip("N", Decimal(-1005, 3)).toDecimal(), Decimal(-101, 2));
    // The integer 7 stored in NUMERIC(15,2) reads back as 7.00, which is Decimal(700, 2).
    EXPECT_EQ(roundTrip("N", Value(7)).toDecimal(), Decimal(700, 2));
    EXPECT_EQ(roundTrip("N", QStringLiteral("12.5")).toDecimal(), Decimal(1250, 2));
    EXPECT_EQ(roundTrip("B", QStringLiteral("123")).toInt64(), 123);
    // A decimal bound to a VARCHAR keeps its scale in the text: -1.50, not -1.5.
    EXPECT_EQ(roundTrip("V", Decimal(-150, 2)).toString(), QStringLiteral("-1.50"));
    EXPECT_EQ(roundTrip("DT", QStringLiteral("2019-03-04")).toDate(), QDate(2019, 3, 4));
    try {
        // Non-numeric text bound to a BIGINT must raise fb::Exception when the statement runs.
        roundTrip("B", QStringLiteral("abc"));
        FAIL() << "text that is no number was accepted";
    } catch (const fb::Exception &e) {
        EXPECT_TRUE(e.hasCode(335544334)) << e.message().toStdString(); // conversion error
    }
}

TEST_F(StatementTest, textLongerThanTheColumnIsRefused)
{
    try {
        roundTrip("V", QString(41, QLatin1Char('x')));
        FAIL() << "a 41-character text went into VARCHAR(40)";
    } catch (const fb::Exception &e) {
        // Either of two codes is accepted, one searched among all codes with hasCode and one
        // compared with gdsCode.
        EXPECT_TRUE(e.hasCode(335544914) || e.gdsCode() == 335544321) << e.message().toStdString();
    }
}

TEST_F(StatementTest, columnsDescribeTheResult)
{
    // columns() is read straight after preparing, before any execute.
    Statement s(conn, nullptr, QStringLiteral("SELECT ID, N AS AMOUNT, C, V, WV, BT, BB, DT, TS, 1 + 1 FROM T"));
    const auto &c = s.columns();
    ASSERT_EQ(c.size(), 10u);
    using T = fb::Column::Type;
    EXPECT_EQ(c[0].type, T::Integer);
    // ID is NOT NULL, so its column is not nullable.
    EXPECT_FALSE(c[0].nullable);
    EXPECT_EQ(c[0].relation, QStringLiteral("T"));
    // name is the source column and alias is the AS name.
    EXPECT_EQ(c[1].name, QStringLiteral("N"));
    EXPECT_EQ(c[1].alias, QStringLiteral("AMOUNT"));
    EXPECT_EQ(c[1].type, T::Numeric);
    EXPECT_EQ(c[1].scale, 2);
    EXPECT_EQ(c[2].type, T::Char);
    EXPECT_EQ(c[2].length, 10);
    EXPECT_EQ(c[3].type, T::VarChar);
    EXPECT_EQ(c[3].length, 40);
    EXPECT_EQ(c[4].charSet, 53);
    EXPECT_EQ(c[5].type, T::TextBlob);
    EXPECT_EQ(c[6].type, T::BinaryBlob);
    EXPECT_EQ(c[7].type, T::Date);
    EXPECT_EQ(c[8].type, T::Timestamp);
    // The unnamed expression 1 + 1 has no source table, so relation is empty, and its type is
    // BigInt.
    EXPECT_EQ(c[9].type, T::BigInt);
    EXPECT_TRUE(c[9].relation.isEmpty());
}

TEST_F(StatementTest, selectRunsAgainWithOtherParameters)
{
    for (int id = 1; id <= 5; ++id)
        Statement::executeOnce(conn, nullptr, QStringLiteral("INSERT INTO T (ID, V) VALUES (?, ?)"),
                               {id, QStringLiteral("v%1").arg(id)});
    Statement s(conn, nullptr, QStringLiteral("SELECT V FROM T WHERE ID >= ? ORDER BY ID"));
    // One prepared statement runs three times with a new parameter each time. From 6 nothing
    // matches, so both lists stay empty; a second execute after the cursor ran out must still
    // start a fresh result.
    for (int from : {4, 2, 6}) {
        s.setParameter(0, from);
        s.execute();
        QStringList got;
        while (s.fetch())
            got << s.value(0).toString();
        QStringList want;
        for (int id = from; id <= 5; ++id)
            want << QStringLiteral("v%1").arg(id);
        EXPECT_EQ(got, want);
    }
}

TEST_F(StatementTest, dmlReportsAffectedRowsAndReturning)
{
    for (int id = 1; id <= 3; ++id)
        Statement::executeOnce(conn, nullptr, QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {id});
    // executeOnce returns the affected row count: IDs 2 and 3 satisfy ID > 1, giving 2.
    EXPECT_EQ(Statement::executeOnce(conn, nullptr, QStringLiteral("UPDATE T SET V = 'x' WHERE ID > ?"), {1}), 2);

    // With RETURNING, the INSERT yields one row that is fetched like a SELECT: ID 9 gives 90, and
    // the text blob comes back as text.
    Statement ins(conn, nullptr, QStringLiteral("INSERT INTO T (ID, BT) VALUES (?, ?) RETURNING ID * 10, BT"));
    ins.setParameters({9, QStringLiteral("blob ç")});
    ins.execute();
    ASSERT_TRUE(ins.fetch());
    EXPECT_EQ(ins.value(0).toInt64(), 90);
    EXPECT_EQ(ins.value(1).toString(), QStringLiteral("blob ç"));
    EXPECT_FALSE(ins.fetch());
}

TEST_F(StatementTest, misuseIsRefusedPlainly)
{
    Statement s(conn, nullptr, QStringLiteral("SELECT ID FROM T WHERE ID = ?"));
    EXPECT_EQ(s.parameterCount(), 1);
    // Too many values is invalid_argument, an index past the last parameter is out_of_range
    // (indices start at 0), and reading a value before execute is logic_error.
    EXPECT_THROW(s.setParameters({1, 2}), std::invalid_argument);
    EXPECT_THROW(s.setParameter(1, 1), std::out_of_range);
    EXPECT_THROW(s.value(0), std::logic_error);
    // fetch before execute returns false instead of throwing.
    EXPECT_FALSE(s.fetch());
}

TEST_F(StatementTest, uniqueKeyViolationCarriesCodeAndConstraint)
{
    Statement::executeOnce(conn, nullptr, QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    try {
        // ID 1 already exists, so this insert breaks PK_T.
        Statement::executeOnce(conn, nullptr, QStringLiteral("INSERT INTO T (ID) VALUES (?)"), {1});
        FAIL() << "duplicate key accepted";
    } catch (const fb::Exception &e) {
        EXPECT_EQ(e.gdsCode(), 335544665);
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_EQ(e.sqlState(), QStringLiteral("23000"));
        // The message names the constraint in quotes and spans several lines.
        EXPECT_TRUE(e.message().contains(QStringLiteral("\"PK_T\""))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1Char('\n')));
        // what() carries the same text as message(), in UTF-8.
        EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
        // context() holds the SQL text of the failing statement.
        EXPECT_TRUE(e.context().contains(QStringLiteral("INSERT INTO T"))) << e.context().toStdString();
    }
    // The failed autocommit statement left no transaction behind.
    EXPECT_EQ(Statement::queryScalar(conn, nullptr,
                                     QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS "
                                                    "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
                  ->toInt64(),
              1); // the monitoring query's own
}

TEST_F(StatementTest, syntaxErrorNamesTheStatement)
{
    try {
        // The constructor prepares the SQL, so the syntax error is thrown while the Statement is
        // being built.
        Statement s(conn, nullptr, QStringLiteral("SELEC 1 FROM RDB$DATABASE"));
        FAIL();
    } catch (const fb::Exception &e) {
        EXPECT_EQ(e.sqlCode(), -104);
        // Context begins with "prepare: " and then the statement text.
        EXPECT_TRUE(e.context().startsWith(QStringLiteral("prepare: SELEC 1"))) << e.context().toStdString();
    }
}

TEST_F(StatementTest, parametersOfExpressionsTakeAnyKind)
{
    for (int id = 1; id <= 3; ++id)
        Statement::executeOnce(conn, nullptr, QStringLiteral("INSERT INTO T (ID, V) VALUES (?, ?)"), {id, QStringLiteral("v")});
    // The CAST gives the first parameter a type it could not infer from "? IS NULL" alone.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM T WHERE (CAST(? AS INTEGER) IS NULL OR ID = ?)");
    // Two default-constructed Values make the IS NULL branch true, so all three rows count; {2, 2}
    // matches only ID 2.
    EXPECT_EQ(Statement::queryScalar(conn, nullptr, sql, {Value(), Value()})->toInt64(), 3);
    EXPECT_EQ(Statement::queryScalar(conn, nullptr, sql, {2, 2})->toInt64(), 1);
    EXPECT_EQ(Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT CAST(? AS VARCHAR(10)) || 'x' FROM RDB$DATABASE"), {QStringLiteral("Ação")})
                  ->toString(),
              QStringLiteral("Açãox"));
    // 1.50 + 1 gives 2.50, still at scale 2.
    EXPECT_EQ(Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT CAST(? AS NUMERIC(15,2)) + 1 FROM RDB$DATABASE"), {Decimal(150, 2)})
                  ->toDecimal(),
              Decimal(250, 2));
    EXPECT_TRUE(Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT NULL FROM RDB$DATABASE"))->isNull());
}
