#include "tests/support/TempDatabase.h"

namespace testsupport {

TempDatabase::TempDatabase(const QStringList &, const QString &charSet) : m_charSet(charSet) {}

fb::ConnectionOptions TempDatabase::options() const
{
    return fb::ConnectionOptions().setDatabase(m_path).setCharSet(m_charSet);
}

fb::Connection TempDatabase::connect() const
{
    return fb::Connection(options());
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/") + name;
}

} // namespace testsupport
