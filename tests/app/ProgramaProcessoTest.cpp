#include "core/app/InstanciaUnica.h"
#include "tests/core/support/InstalacaoComBancos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

/// The program copied beside a throwaway installation's INI file, run
/// offscreen with a temporary folder of its own (where its instance socket
/// lives, away from any other run of the program).
class ProgramaInstalado {
public:
    ProgramaInstalado()
    {
        m_programa = m_instalacao.pastaBin() + QStringLiteral("pravolt2019");
        QFile::copy(QStringLiteral(PRAVOLT_PROGRAMA), m_programa);
        QFile::setPermissions(m_programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_ambiente = QProcessEnvironment::systemEnvironment();
        m_ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_ambiente.insert(QStringLiteral("TMPDIR"), m_temporaria.path());
    }

    void inicia(QProcess &processo) const
    {
        processo.setProcessEnvironment(m_ambiente);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(m_programa, {});
        processo.waitForStarted();
    }
    /// The running instance's socket, as the program names it in its folder.
    QString socket() const { return m_temporaria.filePath(InstanciaUnica::NomePadrao()); }

private:
    testsupport::InstalacaoComBancos m_instalacao;
    QTemporaryDir m_temporaria;
    QString m_programa;
    QProcessEnvironment m_ambiente;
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
