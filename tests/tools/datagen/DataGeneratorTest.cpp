/*
 * Runs the data generator against a one-table journal schema and against fixture schemas. Each
 * test makes a fresh database, creates tables by script, runs the generators with settings for a
 * month and row counts, then checks the data with scalar queries. The checks cover reported versus
 * inserted counts, keys that continue after an existing row, balanced debits and credits, dates
 * inside the month, texts cut to column width, repeatable output, day-by-day ordering and
 * commitments joined to demo rows.
 */
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"
#include "tools/datagen/DataGenerator.h"
#include "tools/datagen/KovaGenerators.h"

#include <QFile>
#include <gtest/gtest.h>

using fb::Statement;

namespace {

// The journal table as the catalogue lists it, some widths narrower than the
// generated texts and one column missing, as older schemas have.
const char *const journalTable = R"(
    CREATE TABLE CONDIA_TCE (
        SEQUENCIA INTEGER NOT NULL PRIMARY KEY, UG INTEGER, IE INTEGER, DATAE DATE,
        EVENTO VARCHAR(10), CHAVE VARCHAR(20), ESTORNO CHAR(1), BALCO VARCHAR(20),
        DEBIT NUMERIC(15,2), CREDI NUMERIC(15,2), DISCRI VARCHAR(30), ISF CHAR(1),
        CODLO VARCHAR(8), NDOC VARCHAR(15), NDOC_TIPO VARCHAR(2), ANO_DOC VARCHAR(4),
        NUMLIQ INTEGER, VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(3), CODRE VARCHAR(26),
        CONTA VARCHAR(12), CDFUNCAO VARCHAR(2), CDSUBFUNCAO VARCHAR(3), CDPROGRAMA VARCHAR(4),
        CDPROJATIV VARCHAR(4), CDCATEC VARCHAR(20), EXERC_COMPET VARCHAR(4), SEQ_SAGRES INTEGER);
    INSERT INTO CONDIA_TCE (SEQUENCIA) VALUES (41);
)";

// February 2019 has 28 days, the figure that journalIsPostedDayByDay checks. The row count goes
// under the key "journal-lines".
datagen::GenerationSettings settings(int lines)
{
    datagen::GenerationSettings s;
    s.year = 2019;
    s.month = 2;
    s.rows.insert(QStringLiteral("journal-lines"), lines);
    return s;
}

// The tests dereference the returned optional straight away, so each query must give a row.
std::optional<fb::Value> scalar(fb::Connection &conn, const char *sql)
{
    return Statement::queryScalar(conn, nullptr, QLatin1String(sql));
}

} // namespace

TEST(DataGeneratorTest, journalLinesBalanceWithinTheMonth)
{
    testsupport::TempDatabase db;
    fb::Connection conn = db.connect();
    // The table starts with one row, key 41. Generated rows must come after it.
    fb::ScriptRunner(conn).runText(QLatin1String(journalTable));

    const auto done = datagen::DataGenerator(conn).run(datagen::kovaGenerators(), settings(1000));
    // The run reports rows written per table, and the next query checks that count against the
    // rows really inserted.
    EXPECT_EQ(done.value(QStringLiteral("CONDIA_TCE")), 1000);
    EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQUENCIA > 41")->toInt64(), 1000);
    // The first generated key is 42, one past the existing 41.
    EXPECT_EQ(scalar(conn, "SELECT MIN(SEQUENCIA) FROM CONDIA_TCE WHERE SEQUENCIA > 41")->toInt64(), 42);
    // Taken over the whole table. The seed row's null amounts are left out of both sums.
    EXPECT_EQ(scalar(conn, "SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE")->toDecimal(), text::Decimal());
    EXPECT_GT(scalar(conn, "SELECT SUM(DEBIT) FROM CONDIA_TCE")->toDecimal(), text::Decimal());
    EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM CONDIA_TCE WHERE SEQUENCIA > 41 AND "
                           "DATAE NOT BETWEEN '2019-02-01' AND '2019-02-28'")
                  ->toInt64(),
              0);
    // DISCRI is VARCHAR(30). A maximum of exactly 30 means texts were cut to the column, and at
    // least one reached its full width.
    EXPECT_EQ(scalar(conn, "SELECT MAX(CHAR_LENGTH(DISCRI)) FROM CONDIA_TCE")->toInt64(), 30);
}

// Lines in key order never go back a day, and every day of the month has some:
// the table is laid out as a journal posted day by day.
TEST(DataGeneratorTest, journalIsPostedDayByDay)
{
    testsupport::TempDatabase db;
    fb::Connection conn = db.connect();
    fb::ScriptRunner(conn).runText(QLatin1String(journalTable));
    datagen::DataGenerator(conn).run(datagen::kovaGenerators(), settings(1001));
    // Joins each line to the next key. Any pair whose later line has an earlier date is counted,
    // and none may exist.
    EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM CONDIA_TCE A INNER JOIN CONDIA_TCE B ON B.SEQUENCIA = A.SEQUENCIA + 1 "
                           "WHERE A.SEQUENCIA > 41 AND B.DATAE < A.DATAE")
                  ->toInt64(),
              0);
    // 28 distinct dates cover every day of February 2019, which is not a leap year.
    EXPECT_EQ(scalar(conn, "SELECT COUNT(DISTINCT DATAE) FROM CONDIA_TCE WHERE SEQUENCIA > 41")->toInt64(), 28);
    // MAX ignores the seed row's null date, so the latest generated line falls on the last day of
    // the month.
    EXPECT_EQ(scalar(conn, "SELECT MAX(DATAE) FROM CONDIA_TCE")->toDate(), QDate(2019, 2, 28));
}

TEST(DataGeneratorTest, sameSeedGivesTheSameRows)
{
    QStringList sums;
    // Two separate databases with the same settings. Their concatenated descriptions, debits and
    // branch texts must match.
    for (int i = 0; i < 2; ++i) {
        testsupport::TempDatabase db;
        fb::Connection conn = db.connect();
        fb::ScriptRunner(conn).runText(QLatin1String(journalTable));
        datagen::DataGenerator(conn).run(datagen::kovaGenerators(), settings(200));
        sums << scalar(conn, "SELECT LIST(DISCRI || DEBIT || BALCO, '|') FROM CONDIA_TCE")->toString();
    }
    EXPECT_EQ(sums[0], sums[1]);
}

TEST(DataGeneratorTest, fillsTheFixtureSchema)
{
    const QString schema = testsupport::fixturePath(QStringLiteral("kova_schema.sql"));
    // Skipped rather than failed when the fixture is not present.
    if (!QFile::exists(schema))
        GTEST_SKIP() << "fixtures/kova_schema.sql is not there";
    testsupport::TempDatabase db({schema});
    fb::Connection conn = db.connect();
    datagen::DataGenerator(conn).run(datagen::kovaGenerators(), settings(500));
    EXPECT_EQ(scalar(conn, "SELECT SUM(DEBIT) - SUM(CREDI) FROM CONDIA_TCE")->toDecimal(), text::Decimal());
    // At least, not exactly, 500 rows, because the fixture schema may already hold rows of its
    // own.
    EXPECT_GE(scalar(conn, "SELECT COUNT(*) FROM CONDIA_TCE")->toInt64(), 500);
}

TEST(DataGeneratorTest, commitmentsLandOnTheDemoAllocationsAndCreditors)
{
    testsupport::TempDatabase db({testsupport::fixturePath(QStringLiteral("kova_schema.sql")),
                                  testsupport::fixturePath(QStringLiteral("kova_demo.sql"))});
    fb::Connection conn = db.connect();
    // No journal lines, March instead of February, and 300 commitments.
    datagen::GenerationSettings s = settings(0);
    s.month = 3;
    s.rows.insert(QStringLiteral("commitments"), 300);
    const auto done = datagen::DataGenerator(conn).run(datagen::kovaGenerators(), s);
    EXPECT_EQ(done.value(QStringLiteral("DESPES")), 300);
    // The inner joins count only commitments whose allocation, creditor and category rows all
    // exist, with a positive amount and a date in March.
    EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM DESPES E INNER JOIN DESDIS D ON D.FICHA = E.FICHA INNER JOIN DESFOR F "
                           "ON F.CODIF = E.CODIF INNER JOIN TABCATEC C ON C.CATEC = E.CATEC WHERE E.PKEMP > 850 AND "
                           "E.VADEM > 0 AND E.DATAE BETWEEN '2019-03-01' AND '2019-03-31'")
                  ->toInt64(),
              300);
}
