// Single instance by a lock held for the program's whole life: a second copy
// never runs beside a first, even one too busy (here: stopped) to answer.
#include "core/app/InstanciaUnica.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const char *const variavelFilho = "PRAVOLT_TESTE_FILHO_INSTANCIA";

TEST(InstanciaUnicaTrava, aSecondCopyCannotTakeTheLockWhileTheFirstLives)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("instancia"));
    auto primeira = std::make_unique<InstanciaUnica>(nome);
    ASSERT_TRUE(primeira->Trava());
    EXPECT_TRUE(primeira->Escuta([] {}));
    EXPECT_EQ(InstanciaUnica::DonoTrava(nome), QCoreApplication::applicationPid());

    InstanciaUnica segunda(nome);
    EXPECT_FALSE(segunda.Trava());
    EXPECT_FALSE(segunda.Escuta([] {})) << "listening needs the lock";

    primeira.reset();
    EXPECT_EQ(InstanciaUnica::DonoTrava(nome), 0);
    EXPECT_TRUE(segunda.Trava());
}

// Not a test of its own: the first copy the next test starts. It takes the
// lock, says so, and then never serves its event loop, as a copy deep in a
// long run (or stopped) does not.
TEST(InstanciaUnicaTrava, filhoSeguraATrava)
{
    const QString nome = qEnvironmentVariable(variavelFilho);
    if (nome.isEmpty())
        GTEST_SKIP() << "only run as the child process of aFirstCopyThatDoesNotAnswerStillHoldsItsPlace";
    InstanciaUnica instancia(nome);
    ASSERT_TRUE(instancia.Trava());
    ASSERT_TRUE(instancia.Escuta([] {}));
    std::printf("TRAVADA\n");
    std::fflush(stdout);
    std::getchar();
}

TEST(InstanciaUnicaTrava, aFirstCopyThatDoesNotAnswerStillHoldsItsPlace)
{
    QTemporaryDir pasta;
    const QString nome = pasta.filePath(QStringLiteral("instancia"));
    QProcess primeira;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QString::fromLatin1(variavelFilho), nome);
    primeira.setProcessEnvironment(ambiente);
    primeira.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=InstanciaUnicaTrava.filhoSeguraATrava")});
    while (!primeira.readAllStandardOutput().contains("TRAVADA"))
        ASSERT_TRUE(primeira.waitForReadyRead(-1)) << "the first copy ended";

    InstanciaUnica segunda(nome);
    EXPECT_FALSE(segunda.AtivaOutra()) << "the first copy does not answer";
    EXPECT_FALSE(segunda.Trava()) << "and still the second may not run";
    EXPECT_EQ(InstanciaUnica::DonoTrava(nome), primeira.processId());

    // A copy that died leaves a lock nobody holds: the next start takes it.
    primeira.kill();
    primeira.waitForFinished(-1);
    EXPECT_TRUE(segunda.Trava());
    EXPECT_TRUE(segunda.Escuta([] {}));
}

} // namespace
