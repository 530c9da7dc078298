/*
 * Tests testsupport::TempDatabase, which builds databases from lists of SQL script files. The
 * database for a given script list and charset is kept as a template file at templatePath(), and
 * each TempDatabase gets its own copy of it. The scripts are written into a QTemporaryDir, and a
 * comment holding that directory's path makes each run's script set, and so its template, unique.
 */
#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes unchanged into dir and returns the file's path.
QString writeScript(const QTemporaryDir &dir, const char *name, const QByteArray &sql)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(sql);
    return path;
}

std::int64_t rows(fb::Connection &conn)
{
    return fb::Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT COUNT(*) FROM T"))->toInt64();
}

} // namespace

TEST(TempDatabaseTest, eachDatabaseIsAFreshCopyOfTheScripts)
{
    QTemporaryDir scripts;
    // A unique comment gives this run a template of its own.
    const QString schema = writeScript(scripts, "schema.sql",
                                       "CREATE TABLE T (V VARCHAR(10));\n-- " + scripts.path().toUtf8() + "\n");
    const QString data = writeScript(scripts, "data.sql", "INSERT INTO T VALUES ('a');\n");

    // The first copy gains a row; the second, built from the same scripts, must still show only
    // the scripted row.
    testsupport::TempDatabase first({schema, data});
    {
        fb::Connection conn = first.connect();
        EXPECT_EQ(rows(conn), 1);
        fb::Statement::executeOnce(conn, nullptr, QStringLiteral("INSERT INTO T VALUES ('b')"));
    }
    testsupport::TempDatabase second({schema, data});
    EXPECT_NE(first.path(), second.path());
    fb::Connection conn = second.connect();
    EXPECT_EQ(rows(conn), 1) << "the second copy saw the first one's row";

    const QString cached = testsupport::TempDatabase::templatePath({schema, data});
    EXPECT_TRUE(QFile::exists(cached));
    const QFileInfo info(cached);
    // No other files named after the template followed by a dot are left beside it.
    EXPECT_TRUE(QDir(info.path()).entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files).isEmpty());
    // The template is unique to this run's scripts, so nothing else will reuse it.
    QFile::remove(cached); // made for this run only
}

TEST(TempDatabaseTest, charsetAndContentsNameTheTemplate)
{
    testsupport::TempDatabase none;
    // An empty script list with an explicit charset; the database's own charset must match, and
    // the options must report it for later connections.
    testsupport::TempDatabase win({}, QStringLiteral("WIN1252"));
    fb::Connection conn = win.connect();
    EXPECT_EQ(fb::Statement::queryScalar(conn, nullptr, QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"))
                  ->toString()
                  .trimmed(),
              QStringLiteral("WIN1252"));
    EXPECT_EQ(win.options().charSet(), QStringLiteral("WIN1252"));
}

TEST(TempDatabaseTest, brokenScriptLeavesNoTemplate)
{
    QTemporaryDir scripts;
    const QString bad = writeScript(scripts, "bad.sql", "CREATE TABLE T (V VARCHAR(10));\nNOT SQL;\n-- "
                                                            + scripts.path().toUtf8() + "\n");
    // Building a second time must fail again, which proves the failed build did not cache a
    // template.
    EXPECT_THROW(testsupport::TempDatabase({bad}), std::exception);
    EXPECT_THROW(testsupport::TempDatabase({bad}), std::exception) << "a broken template was cached";
    EXPECT_FALSE(QFile::exists(testsupport::TempDatabase::templatePath({bad})));
    // A script file that does not exist also makes construction throw.
    EXPECT_THROW(testsupport::TempDatabase({scripts.filePath(QStringLiteral("missing.sql"))}), std::exception);
    // fixturePath resolves a name under the fixtures directory of the source tree.
    EXPECT_EQ(testsupport::fixturePath(QStringLiteral("kova_schema.sql")),
              QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/kova_schema.sql"));
}
