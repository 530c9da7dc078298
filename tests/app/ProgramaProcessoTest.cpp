#include "core/app/InstanciaUnica.h"
#include "core/errors/CodigosSaida.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/support/ProgramaCopiado.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

namespace {

/// The program beside a throwaway installation's INI file.
class ProgramaInstalado {
public:
    void inicia(QProcess &processo, const QString &temporaria = {}) const { m_programa.inicia(processo, temporaria); }
    /// The running instance's socket, as the program names it in the user's lock folder.
    QString socket() const { return InstanciaUnica::Caminho(InstanciaUnica::NomePadrao()); }

private:
    testsupport::InstalacaoComBancos m_instalacao;
    testsupport::ProgramaCopiado m_programa{QStringLiteral(PRAVOLT_PROGRAMA), m_instalacao.pastaBin()};
};

/// Asks the instance behind `socket` to come to the front until it answers.
bool esperaResposta(const QString &socket, int milissegundos)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < milissegundos) {
        if (InstanciaUnica(socket).AtivaOutra())
            return true;
        QThread::msleep(100);
    }
    return false;
}

TEST(ProgramaProcesso, segundoInicioTrazOPrimeiroEEncerra)
{
    ProgramaInstalado programa;
    QProcess primeiro;
    programa.inicia(primeiro);
    ASSERT_TRUE(esperaResposta(programa.socket(), 30000)) << primeiro.readAll().toStdString();

    QProcess segundo;
    QElapsedTimer relogio;
    relogio.start();
    programa.inicia(segundo);
    ASSERT_TRUE(segundo.waitForFinished(10000)) << "the second start kept running";
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0) << segundo.readAll().toStdString();
    EXPECT_EQ(primeiro.state(), QProcess::Running) << primeiro.readAll().toStdString();
    EXPECT_TRUE(InstanciaUnica(programa.socket()).AtivaOutra()) << "the first still answers";

    primeiro.kill();
    primeiro.waitForFinished(5000);
}

// The first copy's lock is found whatever the second's temporary folder:
// the second asks it to come forward and ends, and the first goes on. (A
// second copy that ran on its own ended the first, busy generating, as it
// closed.)
TEST(ProgramaProcesso, umaSegundaCopiaComOutraPastaTemporariaEncontraAPrimeira)
{
    ProgramaInstalado programa;
    QProcess primeiro;
    programa.inicia(primeiro);
    ASSERT_TRUE(esperaResposta(programa.socket(), 30000)) << primeiro.readAll().toStdString();

    const QTemporaryDir outraTemporaria;
    QProcess segundo;
    programa.inicia(segundo, outraTemporaria.path());
    if (!segundo.waitForFinished(10000)) {
        ADD_FAILURE() << "the second copy ran beside the first";
        ::kill(pid_t(segundo.processId()), SIGTERM); // closes it as the user would
        segundo.waitForFinished(10000);
    }
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0) << segundo.readAll().toStdString();
    QThread::msleep(300);
    EXPECT_EQ(primeiro.state(), QProcess::Running) << "the first copy was ended: " << primeiro.readAll().toStdString();

    primeiro.kill();
    primeiro.waitForFinished(5000);
}

// A copy closing ends only leftovers: a copy still in its start-up (held
// here, stopped, at its very start) is not one, and goes on afterwards.
TEST(ProgramaProcesso, umaCopiaIniciandoSobreviveAOutraQueFecha)
{
    ProgramaInstalado programa;
    QProcess primeiro;
    programa.inicia(primeiro);
    ASSERT_TRUE(esperaResposta(programa.socket(), 30000)) << primeiro.readAll().toStdString();

    QProcess iniciando;
    programa.inicia(iniciando);
    ASSERT_EQ(::kill(pid_t(iniciando.processId()), SIGSTOP), 0);

    ::kill(pid_t(primeiro.processId()), SIGTERM);
    ASSERT_TRUE(primeiro.waitForFinished(30000));
    EXPECT_EQ(primeiro.exitCode(), CodigoSaida::Interrompida) << primeiro.readAll().toStdString();
    EXPECT_FALSE(iniciando.waitForFinished(500)) << "the starting copy was ended (exit status "
                                                 << iniciando.exitStatus() << ", code " << iniciando.exitCode() << ")";

    // Resumed, it finds no running copy and runs as the program.
    ::kill(pid_t(iniciando.processId()), SIGCONT);
    EXPECT_TRUE(esperaResposta(programa.socket(), 30000)) << iniciando.readAll().toStdString();
    ::kill(pid_t(iniciando.processId()), SIGTERM);
    ASSERT_TRUE(iniciando.waitForFinished(30000));
    EXPECT_EQ(iniciando.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(iniciando.exitCode(), CodigoSaida::Interrompida) << iniciando.readAll().toStdString();
}

/// Whether the process holds SIGTERM back and has used no processor time for
/// a while: its start-up has ended in a message box that waits for a click.
bool esperaClique(qint64 pid)
{
    const auto leitura = [pid](const char *arquivo) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(arquivo)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto tempo = [&leitura] {
        // utime and stime, fields 14 and 15, counted after the command's ")".
        const QList<QByteArray> campos = leitura("stat").split(')').last().split(' ');
        return campos.size() > 13 ? campos[12].toLongLong() + campos[13].toLongLong() : -1;
    };
    for (const QByteArray &linha : leitura("status").split('\n'))
        if (linha.startsWith("SigBlk:") && !(linha.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1))))
            return false;
    const qint64 antes = tempo();
    QThread::msleep(700);
    return antes >= 0 && tempo() == antes;
}

// The year's database is missing: the program shows its message and waits
// for the OK. A `kill` does not wait for it.
TEST(ProgramaProcesso, umSinalComAMensagemDeInicioNaTelaEncerraOPrograma)
{
    testsupport::InstalacaoComBancos instalacao{{.base = false}};
    const testsupport::ProgramaCopiado programa(QStringLiteral(PRAVOLT_PROGRAMA), instalacao.pastaBin());
    ASSERT_TRUE(programa.copiado());
    QProcess processo;
    programa.inicia(processo);
    QElapsedTimer relogio;
    relogio.start();
    while (processo.state() == QProcess::Running && !esperaClique(processo.processId()) && relogio.elapsed() < 60000)
        QThread::msleep(100);
    ASSERT_EQ(processo.state(), QProcess::Running) << processo.readAll().toStdString();

    relogio.restart();
    ::kill(pid_t(processo.processId()), SIGTERM);
    if (!processo.waitForFinished(10000)) {
        ADD_FAILURE() << "the message box kept the program";
        processo.kill();
        processo.waitForFinished(5000);
        return;
    }
    EXPECT_LT(relogio.elapsed(), 3000);
    EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(processo.exitCode(), CodigoSaida::Interrompida) << processo.readAll().toStdString();
}

TEST(ProgramaProcesso, excecaoNumTratadorDeEventoChegaAoTratadorDaAplicacao)
{
    QProcess guarda;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    guarda.setProcessEnvironment(ambiente);
    guarda.setProcessChannelMode(QProcess::MergedChannels);
    guarda.start(QStringLiteral(PRAVOLT_GUARDA_EVENTOS), {});
    ASSERT_TRUE(guarda.waitForFinished(10000));
    EXPECT_EQ(guarda.exitStatus(), QProcess::NormalExit) << guarda.readAll().toStdString();
    EXPECT_EQ(guarda.exitCode(), 0) << guarda.readAll().toStdString();
}

} // namespace
