/*
 * Checks ScriptSplitter, which cuts script text into statements with their starting line, and
 * ScriptRunner, which runs them on a fresh temporary database. The runner is checked on SET TERM
 * blocks, explicit COMMIT, errors that name the script, line and statement, rollback after a
 * failure, refusal of CREATE DATABASE, and reading a UTF-8 file. The splitter does not act on SET
 * TERM itself; its caller must set the new terminator before asking for the next piece.
 */
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/ScriptSplitter.h"
#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

using fb::ScriptRunner;
using fb::Statement;

namespace {

// Each piece is written as "line:text", so one comparison checks both where a statement starts and
// what it holds.
QStringList split(const QString &script)
{
    fb::ScriptSplitter splitter(script);
    QStringList pieces;
    while (auto piece = splitter.next())
        pieces << QStringLiteral("%1:%2").arg(piece->line).arg(piece->text);
    return pieces;
}

std::int64_t scalar(fb::Connection &conn, const char *sql)
{
    return Statement::queryScalar(conn, nullptr, QLatin1String(sql))->toInt64();
}

} // namespace

// These cases show how pieces are formed. Comments before a statement are dropped and its line is
// where the text starts ("-- x; y\na;" gives "2:a"). Comments inside a statement are kept. Doubled
// quotes stay within the string. Trailing text with no terminator ("c") is still a piece. A script
// of only comments gives none.
TEST(ScriptSplitterTest, cutsAtTheTerminatorOutsideQuotesAndComments)
{
    const struct {
        const char *script;
        QStringList pieces;
    } cases[] = {
        {"a; b;", {"1:a", "1:b"}},
        {"a;\n\n  b\n;\nc", {"1:a", "3:b", "5:c"}},
        {"-- x; y\na;", {"2:a"}},
        {"/* x;\n y */ a /* ; */;", {"2:a /* ; */"}},
        {"insert 'x;y' ;", {"1:insert 'x;y'"}},
        {"insert 'it''s; --' ;", {"1:insert 'it''s; --'"}},
        {"select \"A;B\" from t;", {"1:select \"A;B\" from t"}},
        {"a -- trailing ; comment\n b;", {"1:a -- trailing ; comment\n b"}},
        {"  \n -- only a comment\n", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(split(QString::fromUtf8(c.script)), c.pieces) << c.script;
}

TEST(ScriptSplitterTest, followsAChangedTerminator)
{
    fb::ScriptSplitter splitter(QStringLiteral("SET TERM ^ ;\nbegin x; y; end^\nSET TERM ; ^\nz;"));
    EXPECT_EQ(splitter.next()->text, QStringLiteral("SET TERM ^"));
    // Until this call the splitter would still cut the body at its first ";".
    splitter.setTerminator(QStringLiteral("^"));
    auto body = splitter.next();
    EXPECT_EQ(body->text, QStringLiteral("begin x; y; end"));
    EXPECT_EQ(body->line, 2);
    EXPECT_EQ(splitter.next()->text, QStringLiteral("SET TERM ;"));
    splitter.setTerminator(QStringLiteral(";"));
    EXPECT_EQ(splitter.next()->line, 4);
    EXPECT_FALSE(splitter.next());
}

// db is declared before conn, so the database exists when conn is initialised from it.
class ScriptRunnerTest : public ::testing::Test {
protected:
    testsupport::TempDatabase db;
    fb::Connection conn = db.connect();
};

TEST_F(ScriptRunnerTest, runsProceduresAndTriggersUnderSetTerm)
{
    ScriptRunner runner(conn);
    runner.runText(QStringLiteral(R"(
        SET SQL DIALECT 3;
        SET AUTODDL ON;
        /* A table, a generator and a trigger; semicolons inside bodies. */
        CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), NOTA VARCHAR(20));
        CREATE GENERATOR GEN_T;
        SET TERM ^ ;
        CREATE TRIGGER T_BI FOR T BEFORE INSERT AS
        BEGIN
          IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_T, 1); -- numbered here; not by the caller
          NEW.NOTA = 'nota; com ''aspas''';
        END^
        CREATE PROCEDURE DOBRO (N INTEGER) RETURNS (R INTEGER) AS
        BEGIN
          R = N * 2;
          SUSPEND;
        END^
        SET TERM ; ^
        INSERT INTO T (NOME) VALUES ('Ação');
        INSERT INTO T (NOME) VALUES ('x;y');
        COMMIT WORK;
        INSERT INTO T (NOME) VALUES ('three');
    )"), QStringLiteral("inline.sql"));
    // Seven counts only the four CREATEs and three INSERTs. The SET directives, both SET TERMs and
    // COMMIT WORK are not counted.
    EXPECT_EQ(runner.statementCount(), 7);
    EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM T"), 3);
    // No ID is given, so the trigger numbered the rows from the generator: 1, 2, 3.
    EXPECT_EQ(scalar(conn, "SELECT MAX(ID) FROM T"), 3);
    EXPECT_EQ(scalar(conn, "SELECT R FROM DOBRO(21)"), 42);
    // The doubled quote written inside the trigger body arrives as a single quote.
    EXPECT_EQ(Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT NOTA FROM T WHERE ID = 1"))->toString(),
              QStringLiteral("nota; com 'aspas'"));
    EXPECT_EQ(Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT NOME FROM T WHERE ID = 1"))->toString(),
              QStringLiteral("Ação"));
}

TEST_F(ScriptRunnerTest, errorNamesScriptLineAndStatementAndRollsBack)
{
    ScriptRunner runner(conn);
    runner.runText(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);"));
    try {
        runner.runText(QStringLiteral("INSERT INTO T VALUES (1);\n"
                                      "COMMIT;\n"
                                      "INSERT INTO T VALUES (2);\n"
                                      "CREATE TABLE U (X INTEGER);\n"
                                      "INSERT INTO U VALUES (1);\n"
                                      "\n"
                                      "INSERT INTO T VALUES (1);\n"
                                      "INSERT INTO T VALUES (4);\n"),
                       QStringLiteral("dados.sql"));
        FAIL() << "duplicate key accepted";
    } catch (const fb::Exception &e) {
        EXPECT_EQ(e.gdsCode(), 335544665);
        EXPECT_EQ(e.context(), QStringLiteral("script dados.sql, line 7: INSERT INTO T VALUES (1)"));
    }
    // Committed work and DDL stay; the data since then went back.
    EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM T"), 2);
    EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM U"), 0);
    // Exactly one transaction on this attachment, so the failed run left nothing open beside what
    // this count uses.
    EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"), 1);
}

TEST_F(ScriptRunnerTest, refusesToCreateOrConnect)
{
    try {
        ScriptRunner(conn).runText(QStringLiteral("CREATE DATABASE 'x.fdb';"), QStringLiteral("s.sql"));
        FAIL();
    } catch (const fb::Exception &e) {
        EXPECT_EQ(e.context(), QStringLiteral("script s.sql, line 1: CREATE DATABASE 'x.fdb'"));
    }
}

TEST_F(ScriptRunnerTest, readsAFile)
{
    const QString path = db.dir() + QStringLiteral("/schema.sql");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are UTF-8, so reading back "São" shows runFile decodes the file as UTF-8.
    file.write("CREATE TABLE T (V VARCHAR(10));\nINSERT INTO T VALUES ('S\xC3\xA3o');\n"); // UTF-8
    file.close();
    ScriptRunner(conn).runFile(path);
    EXPECT_EQ(Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT V FROM T"))->toString(),
              QStringLiteral("São"));
    // A missing file must surface as fb::Exception, like an engine error.
    EXPECT_THROW(ScriptRunner(conn).runFile(path + QStringLiteral(".missing")), fb::Exception);
}
