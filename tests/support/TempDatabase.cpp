/*
 * Gives each test a fresh, private copy of a database built from fixture scripts. The template's
 * file name is a hash of a format tag, the character set and the length and content of each
 * script, kept under the build tree's fixture-cache folder. An existing template is returned at
 * once. Otherwise a file lock is taken and existence is checked again before the template is built
 * under a process-specific name and renamed into place. The constructor copies the template into
 * its own temporary folder and makes the copy writable by its owner.
 */
#include "tests/support/TempDatabase.h"

#include "platform/fb/ScriptRunner.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <stdexcept>

namespace testsupport {

namespace {

// Bumped when the way templates are built changes, so old ones are not reused.
constexpr char templateFormat[] = "template-2";

// Throws with the path when the script cannot be opened. templateName() uses it, so an unreadable
// script fails before any build starts.
QByteArray readScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read fixture script " + path.toStdString());
    return file.readAll();
}

QString templateName(const QStringList &scripts, const QString &charSet)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(templateFormat);
    hash.addData(charSet.toUtf8());
    for (const QString &path : scripts) {
        const QByteArray content = readScript(path);
        // The length prefix keeps script boundaries in the hash. "AB" then "C" hashes "2:AB1:C",
        // but "A" then "BC" hashes "1:A2:BC". Script order also changes the name.
        hash.addData(QByteArray::number(content.size()) + ':');
        hash.addData(content);
    }
    return QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".fdb");
}

// Builds the template under a temporary name and renames it into place, so a
// half-built file is never taken for a template.
void buildTemplate(const QString &path, const QStringList &scripts, const QString &charSet)
{
    // The process id keeps two processes from writing the same file. The remove clears a leftover
    // from an earlier build that failed before its own cleanup.
    const QString building = path + QStringLiteral(".%1.building").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    try {
        fb::Connection connection =
            fb::Connection::create(fb::ConnectionOptions().setDatabase(building).setCharSet(charSet).setForcedWrites(false));
        fb::ScriptRunner runner(connection);
        for (const QString &script : scripts)
            runner.runFile(script);
        // Closed before the rename, so the file that takes the template's name is finished.
        connection.close();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw std::runtime_error("cannot move the fixture template into " + path.toStdString());
    }
}

QString cachedTemplate(const QStringList &scripts, const QString &charSet)
{
    const QString path = TempDatabase::templatePath(scripts, charSet);
    QDir().mkpath(QFileInfo(path).path());
    // This fast path skips the lock once any process has finished the template.
    if (QFile::exists(path))
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // a build may take long; only a dead builder's lock is stale
    if (!lock.lock())
        throw std::runtime_error("cannot lock the fixture cache at " + path.toStdString());
    // Checked again under the lock, because another process may have built the template while this
    // one waited. The lock is released when it leaves scope at return.
    if (!QFile::exists(path))
        buildTemplate(path, scripts, charSet);
    return path;
}

} // namespace

QString TempDatabase::templatePath(const QStringList &scriptFiles, const QString &charSet)
{
    return QStringLiteral(PRAVOLT_BINARY_DIR "/fixture-cache/") + templateName(scriptFiles, charSet);
}

TempDatabase::TempDatabase(const QStringList &scriptFiles, const QString &charSet) : m_charSet(charSet)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder for a test database");
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    // The temporary folder is new, so the copy's destination does not exist yet.
    if (!QFile::copy(cachedTemplate(scriptFiles, charSet), m_path))
        throw std::runtime_error("cannot copy the fixture template to " + m_path.toStdString());
    // The copy gets owner read and write, so the test can change its database.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

fb::ConnectionOptions TempDatabase::options() const
{
    return fb::ConnectionOptions().setDatabase(m_path).setCharSet(m_charSet);
}

fb::Connection TempDatabase::connect() const
{
    // Opens the existing copy with the same path and character set that options() gives.
    return fb::Connection(options());
}

QString fixturePath(const QString &name)
{
    // Only joins the path. Whether the file exists is checked by callers such as
    // fillsTheFixtureSchema.
    return QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/") + name;
}

} // namespace testsupport
