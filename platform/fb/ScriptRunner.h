#pragma once

#include <QString>

namespace fb {

class Connection;

/// Runs an SQL script against a Connection, the way isql reads one: statements
/// end with the terminator (";" unless SET TERM changes it), "--" and "/* */"
/// comments and quoted text may hold anything. DDL is committed as it goes;
/// DML runs in one transaction committed at COMMIT [WORK] and at the end.
/// SET AUTODDL and other SET commands of isql are ignored. CREATE DATABASE is
/// not understood (use Connection::create).
///
/// A failing statement rolls back the open transaction and throws
/// fb::Exception whose context names the script, the line and the statement.
class ScriptRunner {
public:
    explicit ScriptRunner(Connection &connection);

    /// Reads the file (UTF-8 when it is valid UTF-8, Windows-1252 otherwise)
    /// and runs it.
    void runFile(const QString &path);
    /// Runs `script`; `name` stands for it in error contexts.
    void runText(const QString &script, const QString &name = QStringLiteral("script"));

    /// Statements run by the last call.
    int statementCount() const { return m_count; }

private:
    Connection &m_connection;
    int m_count = 0;
};

} // namespace fb
