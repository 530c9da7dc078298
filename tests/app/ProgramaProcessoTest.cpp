#include "core/app/InstanciaUnica.h"
#include "tests/core/support/InstalacaoComBancos.h"
#include "tests/support/ProgramaCopiado.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

/// The program beside a throwaway installation's INI file.
class ProgramaInstalado {
public:
    void inicia(QProcess &processo) const { m_programa.inicia(processo); }
    /// The running instance's socket, as the program names it in its folder.
    QString socket() const { return QDir(m_programa.pastaTemporaria()).filePath(InstanciaUnica::NomePadrao()); }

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
