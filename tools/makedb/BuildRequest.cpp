/*
 * Reads kova_makedb's command line into a BuildRequest. --replace may appear anywhere, any other
 * word starting with "--" is refused, and the remaining words are taken in order as the target,
 * the character set and the scripts.
 */
#include "tools/makedb/BuildRequest.h"

namespace makedb {

QString usage()
{
    return QStringLiteral("usage: kova_makedb [--replace] <target.fdb> <NONE|WIN1252> <script.sql>...");
}

BuildRequest BuildRequest::fromArguments(const QStringList &arguments)
{
    BuildRequest request;
    QStringList positional;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--replace"))
            request.replace = true;
        else if (argument.startsWith(QLatin1String("--")))
            throw UsageError(QStringLiteral("unknown option %1").arg(argument).toStdString());
        else
            positional << argument;
    }
    if (positional.size() < 3)
        throw UsageError("a target, a character set and at least one script are needed");

    request.target = positional.takeFirst();
    // The character set is upper-cased first, so "win1252" is accepted and stored as "WIN1252".
    request.charSet = positional.takeFirst().toUpper();
    if (request.charSet != QLatin1String("NONE") && request.charSet != QLatin1String("WIN1252"))
        throw UsageError(QStringLiteral("the character set must be NONE or WIN1252, not %1")
                             .arg(request.charSet)
                             .toStdString());
    // Every remaining positional word is a script, kept in the order given.
    request.scripts = positional;
    return request;
}

} // namespace makedb
