// A copy closing ends only leftovers: copies of the same executable file that
// said their run is over and hold no instance lock. Copies of this very test
// program stand for the program's copies.
#include "core/app/InstanciaUnica.h"
#include "core/app/Sobras.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

namespace {

const char *const variavelPapel = "PRAVOLT_TESTE_PAPEL_SOBRA";

// Not a test of its own: a copy the next test starts, in the part its
// variable names. It says it is ready and waits to be ended.
TEST(Sobras, copiaNoSeuPapel)
{
    const QString papel = qEnvironmentVariable(variavelPapel);
    if (papel.isEmpty())
        GTEST_SKIP() << "only run as a child of endsOnlyCopiesThatSaidTheirRunIsOverAndHoldNoLock";
    std::unique_ptr<InstanciaUnica> instancia;
    if (papel == QLatin1String("travada")) {
        instancia = std::make_unique<InstanciaUnica>(InstanciaUnica::NomePadrao() + QStringLiteral("-sobra-%1").arg(
                                                                                        QCoreApplication::applicationPid()));
        ASSERT_TRUE(instancia->Trava());
    }
    if (papel != QLatin1String("iniciando"))
        DeclaraEncerramento();
    std::printf("PRONTA\n");
    std::fflush(stdout);
    std::getchar();
}

class Copia {
public:
    explicit Copia(const char *papel)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(variavelPapel), QString::fromLatin1(papel));
        processo.setProcessEnvironment(ambiente);
        processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Sobras.copiaNoSeuPapel")});
        while (!saida.contains("PRONTA") && processo.waitForReadyRead(30000))
            saida += processo.readAllStandardOutput();
    }
    ~Copia()
    {
        processo.kill();
        processo.waitForFinished(5000);
    }
    bool pronta() const { return saida.contains("PRONTA"); }
    bool encerradaPorSinal() { return processo.waitForFinished(5000) && processo.exitStatus() == QProcess::CrashExit; }

    QProcess processo;
    QByteArray saida;
};

TEST(FinalizaSobras, endsOnlyCopiesThatSaidTheirRunIsOverAndHoldNoLock)
{
    Copia encerrada("encerrada"); // its run is over, it hangs on its way out
    Copia iniciando("iniciando"); // starting, editing or generating: never said so
    Copia travada("travada");     // holds an instance lock
    ASSERT_TRUE(encerrada.pronta() && iniciando.pronta() && travada.pronta());

    EXPECT_TRUE(FinalizaSobras());
    EXPECT_TRUE(encerrada.encerradaPorSinal());
    EXPECT_FALSE(iniciando.processo.waitForFinished(300)) << "a starting copy was ended";
    EXPECT_FALSE(travada.processo.waitForFinished(0)) << "a copy holding a lock was ended";
    EXPECT_FALSE(FinalizaSobras()) << "nothing else is a leftover";
}

} // namespace
