/*
 * Runs a script statement by statement. ScriptSplitter cuts the text into pieces at the current
 * terminator. classify() picks out the isql commands by regular expression, and the rest runs as
 * SQL. DML shares one lazily opened Transaction until COMMIT, ROLLBACK or the end. DDL first
 * commits that work and then runs without it. On any fb::Exception the open work is rolled back
 * and the error is rethrown with the script name, line and statement added.
 */
#include "platform/fb/ScriptRunner.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"
#include "platform/fb/ScriptSplitter.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "platform/fb/Win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace fb {

namespace {

enum class Command { Sql, SetTerm, Commit, Rollback, Ignore, Refused };

// What the script's own commands (those isql handles itself) ask for.
Command classify(const QString &statement, QString *argument)
{
    // Patterns are anchored to the whole piece, which the splitter has already trimmed and
    // stripped of its terminator, e.g. "SET TERM ^ ;" arrives as "SET TERM ^" and captures "^".
    static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral(R"(^ROLLBACK(\s+WORK)?$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only the leading keyword must match, up to a word boundary, so "SET NAMES UTF8" is ignored
    // whatever follows.
    static const QRegularExpression isqlSet(
        QStringLiteral(R"(^SET\s+(AUTODDL|NAMES|SQL\s+DIALECT|ECHO|LIST|BAIL|COUNT|HEADING|PLAN|PLANONLY|)"
                       R"(STATS?|TIME|WARNINGS|WNG|BLOB|BLOBDISPLAY|ROWCOUNT|SQLDA_DISPLAY|EXEC_PATH_DISPLAY)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression refused(QStringLiteral(R"(^(CREATE\s+DATABASE|CREATE\s+SCHEMA|CONNECT)\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // SET TERM is tested first; no other SET pattern includes TERM, but the order keeps its
    // argument captured.
    if (const auto m = setTerm.match(statement); m.hasMatch()) {
        *argument = m.captured(1);
        return Command::SetTerm;
    }
    if (commit.match(statement).hasMatch())
        return Command::Commit;
    if (rollback.match(statement).hasMatch())
        return Command::Rollback;
    if (isqlSet.match(statement).hasMatch())
        return Command::Ignore;
    if (refused.match(statement).hasMatch())
        return Command::Refused;
    return Command::Sql;
}

QString decodeScript(const QByteArray &bytes)
{
    return Win1252::decodeMessage(bytes.constData());
}

} // namespace

ScriptRunner::ScriptRunner(Connection &connection) : m_connection(connection) {}

void ScriptRunner::runFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read the script file: %1").arg(file.errorString()),
                        QStringLiteral("script %1").arg(path));
    runText(decodeScript(file.readAll()), QFileInfo(path).fileName());
}

void ScriptRunner::runText(const QString &script, const QString &name)
{
    // Counts only this call's statements; isql commands and empty pieces are not counted.
    m_count = 0;
    ScriptSplitter splitter(script);
    std::optional<Transaction> work; // the DML since the last COMMIT
    std::optional<ScriptSplitter::Piece> piece;
    try {
        while ((piece = splitter.next())) {
            QString argument;
            switch (classify(piece->text, &argument)) {
            // The new terminator applies from the next piece on.
            case Command::SetTerm: splitter.setTerminator(argument); continue;
            case Command::Ignore: continue;
            case Command::Commit:
                if (work)
                    work->commit();
                work.reset();
                continue;
            // Dropping the transaction undoes its work; with none open this does nothing.
            case Command::Rollback: work.reset(); continue;
            case Command::Refused:
                throw Exception(QStringLiteral("This statement cannot run in a script; the database is "
                                               "created and connected by the program."),
                                QString());
            case Command::Sql: break;
            }
            // An empty piece comes from two terminators in a row, e.g. ";;".
            if (piece->text.isEmpty())
                continue;
            if (!work)
                work.emplace(m_connection);
            // Prepared inside the DML transaction; its kind is known only after preparing.
            Statement statement(m_connection, &*work, piece->text);
            if (statement.kind() == Statement::Kind::Ddl) {
                // Metadata goes in committed, after the data before it, as
                // isql does with AUTODDL on.
                work->commit();
                work.reset();
                // The DDL then runs outside the runner's transaction, and the next DML statement
                // opens a fresh one.
                statement.setTransaction(nullptr);
            }
            statement.execute();
            statement.close();
            ++m_count;
        }
        if (work)
            work->commit();
    } catch (const Exception &error) {
        work.reset(); // rolls back
        // piece is empty only after the loop has ended, so a failing final commit is reported as
        // "at its end".
        const QString where = piece ? QStringLiteral("script %1, line %2: %3").arg(name).arg(piece->line).arg(piece->text)
                                    : QStringLiteral("script %1, at its end").arg(name);
        throw error.withContext(where);
    }
}

} // namespace fb
