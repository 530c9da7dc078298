/*
 * Holds the settings a Connection attaches with; each setter stores one value and returns the
 * object, so calls chain. User and password start from defaultCredentials(). isRemote and server
 * both read database() to tell a path on a server apart from a file of this machine.
 */
#include "platform/fb/ConnectionOptions.h"

#include "platform/fb/Credentials.h"

namespace fb {

ConnectionOptions::ConnectionOptions()
{
    const Credentials c = defaultCredentials();
    m_user = c.user;
    m_password = c.password;
}

ConnectionOptions &ConnectionOptions::setDatabase(const QString &database)
{
    m_database = database;
    return *this;
}

ConnectionOptions &ConnectionOptions::setUser(const QString &user)
{
    m_user = user;
    return *this;
}

ConnectionOptions &ConnectionOptions::setCredentials(const Credentials &credentials)
{
    return setUser(credentials.user).setPassword(credentials.password);
}

ConnectionOptions &ConnectionOptions::setPassword(const QString &password)
{
    m_password = password;
    return *this;
}

ConnectionOptions &ConnectionOptions::setCharSet(const QString &charSet)
{
    // Trimmed and upper-cased, so " win1252 " is stored as "WIN1252".
    m_charSet = charSet.trimmed().toUpper();
    return *this;
}

ConnectionOptions &ConnectionOptions::setDialect(int dialect)
{
    m_dialect = dialect;
    return *this;
}

ConnectionOptions &ConnectionOptions::setRole(const QString &role)
{
    m_role = role;
    return *this;
}

ConnectionOptions &ConnectionOptions::setForcedWrites(bool on)
{
    m_forcedWrites = on;
    return *this;
}

ConnectionOptions &ConnectionOptions::setConnectTimeout(int seconds)
{
    // Zero or a negative count falls back to the default, so 0 gives 30 seconds rather than no
    // limit.
    m_connectTimeout = seconds > 0 ? seconds : defaultConnectTimeout;
    return *this;
}

bool ConnectionOptions::isRemote() const
{
    // The checks run in order. "://" means remote, a leading slash is a local path, and then the
    // first colon decides: "srv:/db" has its colon at 4 and is remote, while "db.fdb" has none
    // (-1) and is local.
    if (m_database.contains(QLatin1String("://")))
        return true;
    if (m_database.startsWith(QLatin1Char('/')))
        return false;
    const qsizetype colon = m_database.indexOf(QLatin1Char(':'));
    // "C:" alone, or "h:db" with no slash after the colon, is judged by this line too: "C:" is
    // local and "h:db" is remote.
    if (colon == 1) // "C:\x" or "C:/x" is a Windows drive, not a host called C
        return m_database.size() > 2 && m_database[2] != QLatin1Char('\\') && m_database[2] != QLatin1Char('/');
    return colon > 1;
}

QString ConnectionOptions::server() const
{
    if (!isRemote())
        return QString();
    const qsizetype scheme = m_database.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        return m_database.left(m_database.indexOf(QLatin1Char('/'), scheme + 3));
    // Everything before the first colon: "host/3050:/db" gives "host/3050".
    return m_database.left(m_database.indexOf(QLatin1Char(':')));
}

} // namespace fb
