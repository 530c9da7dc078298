#pragma once

#include "platform/fb/Connection.h"
#include "platform/fb/ConnectionOptions.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

/// A throwaway database for one test: a fresh copy, in its own temporary
/// folder, of a template made once from the given scripts. Templates are kept
/// in the build tree under fixture-cache/, named after the scripts' contents
/// and the character set, and built under a file lock so that test processes
/// running side by side share them. The folder goes away with the object.
class TempDatabase {
public:
    explicit TempDatabase(const QStringList &scriptFiles = {}, const QString &charSet = QStringLiteral("NONE"));

    /// Where the template for these scripts is (or will be) cached.
    static QString templatePath(const QStringList &scriptFiles, const QString &charSet = QStringLiteral("NONE"));

    const QString &path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    fb::ConnectionOptions options() const;
    fb::Connection connect() const;

private:
    QTemporaryDir m_dir;
    QString m_charSet;
    QString m_path;
};

/// The path of a file of the project's fixtures/ folder.
QString fixturePath(const QString &name);

} // namespace testsupport
