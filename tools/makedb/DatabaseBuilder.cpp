/*
 * Builds a database from a BuildRequest in three steps that build runs in order. checkInputs
 * refuses an existing target without --replace, or a missing script. runScripts creates the file
 * under a temporary name and runs every script on it. moveIntoPlace then swaps the new file in for
 * the target. Any failure after the temporary file exists removes that file before the error is
 * passed on.
 */
#include "tools/makedb/DatabaseBuilder.h"

#include "platform/fb/Connection.h"
#include "platform/fb/ScriptRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <utility>

namespace makedb {

namespace {

std::runtime_error failure(const QString &text)
{
    return std::runtime_error(text.toStdString());
}

} // namespace

DatabaseBuilder::DatabaseBuilder(BuildRequest request) : m_request(std::move(request)) {}

int DatabaseBuilder::build() const
{
    checkInputs();
    const QFileInfo target(m_request.target);
    if (!QDir().mkpath(target.absolutePath()))
        throw failure(QStringLiteral("cannot create the folder %1").arg(target.absolutePath()));

    // The engine refuses to create over an existing file, so a leftover of an
    // interrupted build goes first.
    const QString building =
        target.absoluteFilePath() + QStringLiteral(".%1.building").arg(QCoreApplication::applicationPid());
    // The process id in the temporary name keeps two concurrent builds of the same target from
    // writing the same file.
    QFile::remove(building);
    int statements = 0;
    try {
        statements = runScripts(building);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    moveIntoPlace(building);
    return statements;
}

void DatabaseBuilder::checkInputs() const
{
    if (QFileInfo::exists(m_request.target) && !m_request.replace)
        throw failure(QStringLiteral("%1 exists; pass --replace to build it anew").arg(m_request.target));
    for (const QString &script : m_request.scripts) {
        if (!QFileInfo(script).isFile())
            throw failure(QStringLiteral("script %1 not found").arg(script));
    }
}

int DatabaseBuilder::runScripts(const QString &path) const
{
    // Each DDL statement commits on its own; with forced writes every commit
    // would wait for the disk, so they are switched on only once all is built.
    const fb::ConnectionOptions options = fb::ConnectionOptions().setDatabase(path).setCharSet(m_request.charSet);
    // create makes the new file; the options are copied, so options itself keeps no forced-writes
    // setting for the reopen below.
    fb::Connection connection = fb::Connection::create(fb::ConnectionOptions(options).setForcedWrites(false));
    fb::ScriptRunner runner(connection);
    int statements = 0;
    for (const QString &script : m_request.scripts) {
        runner.runFile(script);
        statements += runner.statementCount();
    }
    connection.close();
    // A second, short-lived connection sets forced writes on the finished file. Nothing is run on
    // it, and it is closed at once.
    fb::Connection(fb::ConnectionOptions(options).setForcedWrites(true)).close();
    return statements;
}

void DatabaseBuilder::moveIntoPlace(const QString &built) const
{
    const QString target = QFileInfo(m_request.target).absoluteFilePath();
    // The old target is removed only now that the new file is complete. If the old target cannot
    // be removed, the new file is dropped and the old one stays in place.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(built);
        throw failure(QStringLiteral("cannot replace %1").arg(target));
    }
    // A failed rename removes the built file too, so no temporary file is left behind.
    if (!QFile::rename(built, target)) {
        QFile::remove(built);
        throw failure(QStringLiteral("cannot move the new database to %1").arg(target));
    }
}

} // namespace makedb
