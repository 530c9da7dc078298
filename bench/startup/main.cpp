// Start-up benchmark. Lays out a demo installation of the product in a
// temporary folder (the fixture databases, "KOVA.INI" and the program beside
// it), then starts the program and a bare Qt main window several times each,
// timing every start from the process's launch until its main window's first
// frame ("shown"); for the program also until the database module has
// connected and the entity is in the status bar ("ready"). Prints the medians
// and the ratio of the two "shown" times; the goal is at most 2, and the exit
// code is 1 when it is missed.
#include "bench/common/Mediana.h"
#include "platform/fb/Connection.h"
#include "platform/fb/ScriptRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rodadas = 7;
constexpr double meta = 2.0;

void criaBanco(const QString &arquivo, const QString &charSet, const QStringList &scripts)
{
    fb::Connection conexao = fb::Connection::create(fb::ConnectionOptions().setDatabase(arquivo).setCharSet(charSet));
    fb::ScriptRunner executor(conexao);
    for (const QString &script : scripts)
        executor.runFile(QStringLiteral(PRAVOLT_SOURCE_DIR "/fixtures/") + script);
}

/// The demo installation as tools/demo.sh lays it out; returns the program.
QString instala(const QTemporaryDir &pasta)
{
    const QString kova = pasta.filePath(QStringLiteral("KOVA_8/"));
    QDir().mkpath(kova + QStringLiteral("ARQ2019"));
    QDir().mkpath(kova + QStringLiteral("TABDEF"));
    criaBanco(kova + QStringLiteral("ARQ2019/KOVA2019.FDB"), QStringLiteral("NONE"),
              {QStringLiteral("kova_schema.sql"), QStringLiteral("kova_demo.sql")});
    criaBanco(kova + QStringLiteral("TABDEF/TCE_PCASP.FDB"), QStringLiteral("WIN1252"),
              {QStringLiteral("pcasp_schema.sql"), QStringLiteral("pcasp_demo.sql")});
    QFile ini(pasta.filePath(QStringLiteral("KOVA.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        return QString();
    ini.write("[KOVA]\r\nAno=2019\r\nDLL=\r\nServidor=\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=" + kova.toUtf8()
              + "\r\nDiretorio_Servidor=" + kova.toUtf8() + "\r\nTERMINAL_SERVICES=N\r\n");
    const QString programa = pasta.filePath(QStringLiteral("pravolt2019"));
    QFile::copy(QStringLiteral(PRAVOLT_PROGRAMA), programa);
    return programa;
}

struct Tempos {
    double mostrada = -1; ///< milliseconds to the first frame
    double pronta = -1;   ///< milliseconds until ready
};

/// One start of `programa`, timed by the marks it prints.
Tempos cronometra(const QString &programa)
{
    QTemporaryDir temporaria;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")))
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Each start gets its own instance socket, away from any running program.
    ambiente.insert(QStringLiteral("TMPDIR"), temporaria.path());
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setStandardErrorFile(QProcess::nullDevice());
    Tempos tempos;
    QElapsedTimer relogio;
    relogio.start();
    processo.start(programa, {});
    while (tempos.pronta < 0 && processo.waitForReadyRead(60000)) {
        while (processo.canReadLine()) {
            const QByteArray marca = processo.readLine().trimmed();
            const double agora = double(relogio.nsecsElapsed()) / 1e6;
            if (marca == "shown")
                tempos.mostrada = agora;
            else if (marca == "ready")
                tempos.pronta = agora;
        }
    }
    processo.kill();
    processo.waitForFinished();
    return tempos;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    QTemporaryDir pasta;
    const QString programa = instala(pasta);
    const QString vazia = QStringLiteral(PRAVOLT_JANELA_VAZIA);
    // One start of each first, so both find the files in the system's cache.
    cronometra(vazia);
    cronometra(programa);
    std::vector<double> tempoVazia;
    std::vector<double> tempoMostrada;
    std::vector<double> tempoPronta;
    for (int i = 0; i < rodadas; ++i) {
        const Tempos v = cronometra(vazia);
        const Tempos p = cronometra(programa);
        if (v.mostrada < 0 || p.mostrada < 0 || p.pronta < 0) {
            std::printf("a start did not reach its main window\n");
            return 1;
        }
        tempoVazia.push_back(v.mostrada);
        tempoMostrada.push_back(p.mostrada);
        tempoPronta.push_back(p.pronta);
    }
    const double razao = benchsupport::Mediana(tempoMostrada) / benchsupport::Mediana(tempoVazia);
    std::printf("bare Qt main window shown:              %7.1f ms (median of %d starts)\n",
                benchsupport::Mediana(tempoVazia), rodadas);
    std::printf("pravolt2019 main window shown:          %7.1f ms\n", benchsupport::Mediana(tempoMostrada));
    std::printf("pravolt2019 connected, entity on screen: %7.1f ms\n", benchsupport::Mediana(tempoPronta));
    std::printf("ratio shown / bare: %.2f (goal: at most %.1f) %s\n", razao, meta, razao <= meta ? "PASS" : "FAIL");
    return razao <= meta ? 0 : 1;
}
