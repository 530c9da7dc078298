/*
 * Tests FinalizaProcesso, which ends running processes by executable name or by full path, and
 * ExecutaComando, which starts a program with a list of arguments. ProcessoDeTeste copies the
 * system sleep under a name made unique by this test's pid, runs it for 30 seconds and kills it on
 * destruction, so no unrelated process can match. The name tests cover case and a trailing .EXE, a
 * path that limits the match to one folder, and a caller's filter that spares chosen pids. They
 * also cover the case where nothing matches, and a helper run of this same binary that must not
 * end itself.
 */
#include "core/forms/Processos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

/// A long-running process whose executable has a name no other process has:
/// a copy of sleep under that name.
class ProcessoDeTeste {
public:
    ProcessoDeTeste(const QString &pasta, const QString &nome)
    {
        m_caminho = pasta + u'/' + nome;
        // A copy rather than the original gives the process its own executable name, which is what
        // FinalizaProcesso matches on.
        QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), m_caminho);
        m_processo.start(m_caminho, {QStringLiteral("30")});
        m_processo.waitForStarted();
    }
    ~ProcessoDeTeste()
    {
        m_processo.kill();
        m_processo.waitForFinished();
    }
    bool terminouPorSinal()
    {
        // CrashExit means the process was ended by a signal rather than by sleep finishing; the 5
        // s wait keeps the test bounded.
        return m_processo.waitForFinished(5000) && m_processo.exitStatus() == QProcess::CrashExit;
    }
    bool rodando() const { return m_processo.state() == QProcess::Running; }
    qint64 pid() const { return m_processo.processId(); }
    const QString &caminho() const { return m_caminho; }

private:
    QString m_caminho;
    QProcess m_processo;
};

QString nomeUnico(const char *base)
{
    // Appending the pid keeps names apart between test runs; base pravolt_teste in a run with pid
    // 4711 gives pravolt_teste_4711.
    return QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid());
}

TEST(FinalizaProcesso, encerraPeloNomeEmQualquerPastaSemDiferencaDeCaixaNemExe)
{
    QTemporaryDir pasta;
    const QString nome = nomeUnico("pravolt_teste");
    ProcessoDeTeste processo(pasta.path(), nome);
    ASSERT_TRUE(processo.rodando());
    // An uppercase name with .EXE added must still match the lowercase file that has no extension.
    EXPECT_TRUE(FinalizaProcesso(nome.toUpper() + QStringLiteral(".EXE")));
    EXPECT_TRUE(processo.terminouPorSinal());
}

TEST(FinalizaProcesso, comCaminhoEncerraSoOProcessoDaquelePasta)
{
    QTemporaryDir pastaA;
    QTemporaryDir pastaB;
    const QString nome = nomeUnico("pravolt_caminho");
    ProcessoDeTeste a(pastaA.path(), nome);
    ProcessoDeTeste b(pastaB.path(), nome);
    EXPECT_TRUE(FinalizaProcesso(a.caminho()));
    EXPECT_TRUE(a.terminouPorSinal());
    // The short pause gives a stray signal time to arrive before b is checked.
    QThread::msleep(100);
    EXPECT_TRUE(b.rodando());
}

// A process the caller refuses (a working copy) is never ended.
TEST(FinalizaProcesso, poupaOProcessoRecusado)
{
    QTemporaryDir pastaA;
    QTemporaryDir pastaB;
    const QString nome = nomeUnico("pravolt_poupado");
    ProcessoDeTeste poupado(pastaA.path(), nome);
    ProcessoDeTeste outro(pastaB.path(), nome);
    // The filter returns true for the pids that may be ended, so only poupado is refused.
    const auto exceto = [&poupado](qint64 pid) { return pid != poupado.pid(); };
    EXPECT_TRUE(FinalizaProcesso(nome, exceto));
    EXPECT_TRUE(outro.terminouPorSinal());
    EXPECT_TRUE(poupado.rodando());
    // With outro gone and poupado refused, nothing is left to end, so the second call reports
    // false.
    EXPECT_FALSE(FinalizaProcesso(nome, exceto));
}

TEST(FinalizaProcesso, semProcessoDoNomeDevolveFalso)
{
    EXPECT_FALSE(FinalizaProcesso(nomeUnico("nenhum_processo")));
}

// Run by the next test in a copy of this program that bears the unique name.
TEST(FinalizaProcesso, auxiliarEncerraOsOutrosDoProprioNome)
{
    if (!qEnvironmentVariableIsSet("PRAVOLT_AUXILIAR_FINALIZA"))
        GTEST_SKIP() << "runs only inside nuncaEncerraOProprioProcesso";
    // Asks to end every process with this binary's file name: the parent's sleep copy and this
    // very process.
    EXPECT_TRUE(FinalizaProcesso(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

// The process that asks ends the others of its name, never itself: it goes
// on and exits normally.
TEST(FinalizaProcesso, nuncaEncerraOProprioProcesso)
{
    QTemporaryDir pastaA;
    QTemporaryDir pastaB;
    const QString nome = nomeUnico("pravolt_proprio");
    ProcessoDeTeste outro(pastaA.path(), nome);
    const QString copia = pastaB.filePath(nome);
    // The helper runs from a copy of this binary under the same unique name as outro, so its own
    // process matches the name it asks to end.
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copia));
    QProcess auxiliar;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("PRAVOLT_AUXILIAR_FINALIZA"), QStringLiteral("1"));
    auxiliar.setProcessEnvironment(ambiente);
    auxiliar.start(copia, {QStringLiteral("--gtest_filter=FinalizaProcesso.auxiliarEncerraOsOutrosDoProprioNome")});
    ASSERT_TRUE(auxiliar.waitForFinished(30000));
    // A normal exit with code 0 shows that the helper survived its own call and that its test
    // passed; its output is printed on failure.
    EXPECT_EQ(auxiliar.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(auxiliar.exitCode(), 0) << auxiliar.readAllStandardOutput().toStdString();
    EXPECT_TRUE(outro.terminouPorSinal());
}

TEST(ExecutaComando, passaOsArgumentosComoSaoSemShell)
{
    QTemporaryDir pasta;
    // The file name holds a space, a semicolon, a second command and quotes; if a shell parsed the
    // arguments, a file named x would appear.
    const QString arquivo = pasta.filePath(QStringLiteral("a b; touch x \"c\".txt"));
    ASSERT_TRUE(ExecutaComando(QStringLiteral("touch"), {arquivo}));
    // Polls for up to 50 × 20 ms = 1 s, because nothing here waits for the started program to
    // finish.
    for (int i = 0; i < 50 && !QFile::exists(arquivo); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("x"))));
}

TEST(ExecutaComando, programaInexistenteDevolveFalso)
{
    EXPECT_FALSE(ExecutaComando(QStringLiteral("/nao/existe/programa")));
}

} // namespace
