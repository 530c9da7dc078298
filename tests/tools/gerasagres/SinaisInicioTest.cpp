// SIGTERM and SIGINT in the runner's first moments, before or while the
// installation opens: the run ends as interrupted (exit 7), never blaming the
// database (the engine would take the signal and shut the connection).
#include "tests/sagres_files/support/InstalacaoGeracao.h"

#include "core/errors/CodigosSaida.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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
        EXPECT_EQ(processo.exitStatus(), QProcess::NormalExit) << "signal " << caso.sinal << " after " << caso.atraso;
        EXPECT_EQ(processo.exitCode(), CodigoSaida::Interrompida)
            << "signal " << caso.sinal << " after " << caso.atraso << " ms\n" << processo.readAll().toStdString();
    }
}

} // namespace
