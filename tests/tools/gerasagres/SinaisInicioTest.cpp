// SIGTERM and SIGINT in the runner's first moments, before or while the
// installation opens: the run ends as interrupted (exit 7) and says so, never blaming the
// database (the engine would take the signal and shut the connection), and
// never waiting for a server that does not answer.
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/config/ParametrosTCEPB.h"
#include "core/errors/CodigosSaida.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

namespace {

/// Whether the process holds SIGTERM and SIGINT back (its main has begun).
bool reteveSinais(qint64 pid)
{
    QFile estado(u"/proc/%1/status"_s.arg(pid));
    if (!estado.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linha : estado.readAll().split('\n')) {
        if (!linha.startsWith("SigBlk:"))
            continue;
        const quint64 bloqueados = linha.mid(7).trimmed().toULongLong(nullptr, 16);
        const quint64 termino = (1ULL << (SIGTERM - 1)) | (1ULL << (SIGINT - 1));
        return (bloqueados & termino) == termino;
    }
    return false;
}

struct Caso {
    int sinal;
    int atraso; ///< milliseconds after the runner's main began
};

TEST(SinaisInicio, aSignalAtAnyMomentOfTheStartEndsTheRunAsInterrupted)
{
    testsupport::InstalacaoDemo inst;
    const QStringList argumentos = {u"--ini"_s, inst.pastaBin() + u"KOVA.INI"_s, u"--unidade"_s, u"201045"_s,
                                    u"--empresa"_s, u"1"_s, u"--orcamento"_s, u"--saida"_s, inst.saida()};
    for (const Caso caso : {Caso{SIGTERM, 0}, Caso{SIGTERM, 40}, Caso{SIGTERM, 150}, Caso{SIGINT, 0}, Caso{SIGINT, 80}}) {
        QProcess processo;
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(QStringLiteral(GERASAGRES_BIN), argumentos);
        ASSERT_TRUE(processo.waitForStarted());
        QElapsedTimer relogio;
        relogio.start();
        while (!reteveSinais(processo.processId()) && relogio.elapsed() < 10000)
            QThread::usleep(200);
        EXPECT_TRUE(reteveSinais(processo.processId())) << "the runner never held the signals back";
        QThread::msleep(caso.atraso);
        ::kill(pid_t(processo.processId()), caso.sinal);
        ASSERT_TRUE(processo.waitForFinished(60000));
        const QString saida = QString::fromUtf8(processo.readAll());
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << "signal " << caso.sinal << " after " << caso.atraso;
        EXPECT_EQ(processo.exitCode(), CodigoSaida::Interrompida)
            << "signal " << caso.sinal << " after " << caso.atraso << " ms\n" << saida.toStdString();
        EXPECT_TRUE(saida.contains(u"interrompido"_s))
            << "signal " << caso.sinal << " after " << caso.atraso << " ms: " << saida.toStdString();
    }
}

/// The demo installation whose KOVA.INI names a server that takes the
/// connection and never answers: a port listened on, the connection accepted
/// by the test, and not a byte sent back.
class ServidorMudo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_mudo.listen(QHostAddress::LocalHost));
        const QByteArray raiz = inst.raizBase().toUtf8();
        testsupport::InstalacaoKova::escreve(inst.pastaBin() + u"KOVA.INI"_s,
                                             "[KOVA]\r\nAno=2019\r\nServidor=127.0.0.1/"
                                                 + QByteArray::number(m_mudo.serverPort())
                                                 + "\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + raiz
                                                 + "\r\nDiretorio_Servidor=" + raiz + "\r\n");
    }
    /// Starts the runner and waits until the server has its connection.
    void inicia(QProcess &processo)
    {
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(QStringLiteral(GERASAGRES_BIN),
                       {u"--ini"_s, inst.pastaBin() + u"KOVA.INI"_s, u"--unidade"_s, u"201045"_s, u"--empresa"_s,
                        u"1"_s, u"--orcamento"_s, u"--saida"_s, inst.saida()});
        ASSERT_TRUE(processo.waitForStarted());
        ASSERT_TRUE(m_mudo.waitForNewConnection(30000)) << processo.readAll().toStdString();
        m_conexoes.emplace_back(m_mudo.nextPendingConnection());
    }

    testsupport::InstalacaoDemo inst;

private:
    QTcpServer m_mudo;
    std::vector<std::unique_ptr<QTcpSocket>> m_conexoes;
};

TEST_F(ServidorMudo, aSignalWhileTheServerDoesNotAnswerEndsTheRunAtOnce)
{
    for (const int sinal : {SIGTERM, SIGINT}) {
        QProcess processo;
        inicia(processo);
        QThread::msleep(300); // well inside the attach
        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(processo.processId()), sinal);
        ASSERT_TRUE(processo.waitForFinished(60000));
        // The client alone would wait three minutes, the connect time-out 30 s.
        EXPECT_LT(relogio.elapsed(), 3000) << "signal " << sinal;
        const QString saida = QString::fromUtf8(processo.readAll());
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(processo.exitCode(), CodigoSaida::Interrompida) << "signal " << sinal << "\n" << saida.toStdString();
        // It says so, as when it stops at any later moment.
        EXPECT_TRUE(saida.contains(u"interrompido: a geração parou antes de começar"_s))
            << "signal " << sinal << "\n" << saida.toStdString();
    }
}

TEST_F(ServidorMudo, withoutASignalTheConnectTimeOutEndsTheRunWithItsReason)
{
    ParametrosTCEPB::grava(ParametrosTCEPB::BANCO, ParametrosTCEPB::TEMPO_CONEXAO, u"2"_s);
    QProcess processo;
    inicia(processo);
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_LT(relogio.elapsed(), 20000) << "waited longer than the connect time-out";
    EXPECT_EQ(processo.exitCode(), CodigoSaida::InicioFalhou);
    const QString saida = QString::fromUtf8(processo.readAll());
    EXPECT_TRUE(saida.contains(u"Base de Dados do sistema não encontrada"_s)) << saida.toStdString();
    EXPECT_TRUE(saida.contains(u"O servidor não respondeu à conexão em 2 segundos (tempo limite de conexão)"_s))
        << saida.toStdString();
}

} // namespace
