#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace makedb {

/// A command line that kova_makedb cannot act on; what() is the reason.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What to build: the database file, its default character set ("NONE" or
/// "WIN1252") and the scripts to run on it, in order.
struct BuildRequest {
    QString target;
    QString charSet;
    QStringList scripts;
    /// Replace an existing file at `target` (only once the new one is built).
    bool replace = false;

    /// Reads `kova_makedb [--replace] <target.fdb> <NONE|WIN1252> <script.sql>...`
    /// from the arguments after the program name; throws UsageError.
    static BuildRequest fromArguments(const QStringList &arguments);
};

/// The one-line usage text.
QString usage();

} // namespace makedb
