// A database in a folder with accented letters opens whatever the locale:
// under LC_ALL=C the client would otherwise fail to convert the path.
#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"
#include "tests/support/TempDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char *const variavelFilho = "PRAVOLT_TESTE_FILHO_CAMINHO";

// Not a test of its own: what the next test runs under LC_ALL=C.
TEST(CaminhoAcentuado, filhoAbreABase)
{
    const QString banco = qEnvironmentVariable(variavelFilho);
    if (banco.isEmpty())
        GTEST_SKIP() << "only run as the child process of opensUnderTheCLocaleAsUnderUtf8";
    fb::Connection conexao(fb::ConnectionOptions().setDatabase(banco));
    EXPECT_EQ(fb::Statement::queryScalar(conexao, nullptr, QStringLiteral("SELECT 1 FROM RDB$DATABASE"))->toInt64(), 1);
}

TEST(CaminhoAcentuado, opensUnderTheCLocaleAsUnderUtf8)
{
    QTemporaryDir pasta;
    const QString acentuada = pasta.filePath(QStringLiteral(u"Paraíba/Açude São João"));
    ASSERT_TRUE(QDir().mkpath(acentuada));
    const QString banco = acentuada + QStringLiteral("/KOVA2019.FDB");
    ASSERT_TRUE(QFile::copy(testsupport::TempDatabase().path(), banco));
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);

    for (const char *local : {"C", "C.UTF-8"}) {
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(local));
        ambiente.insert(QString::fromLatin1(variavelFilho), banco);
        filho.setProcessEnvironment(ambiente);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CaminhoAcentuado.filhoAbreABase")});
        ASSERT_TRUE(filho.waitForFinished(-1));
        EXPECT_EQ(filho.exitCode(), 0) << local << "\n" << filho.readAll().toStdString();
    }
}

} // namespace
