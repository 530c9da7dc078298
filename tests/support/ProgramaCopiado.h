#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace testsupport {

/// The program copied into an installation's bin folder (where it finds
/// KOVA.INI beside itself) and started offscreen, with a temporary folder of
/// its own. Its instance lock and socket are the installation's own (named
/// after the folder) in the user's lock folder, away from any other run of
/// the program.
class ProgramaCopiado {
public:
    ProgramaCopiado(const QString &programa, const QString &pastaBin)
        : m_programa(pastaBin + QStringLiteral("pravolt2019"))
    {
        m_copiado = QFile::copy(programa, m_programa)
                    && QFile::setPermissions(m_programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_ambiente = QProcessEnvironment::systemEnvironment();
        m_ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_ambiente.insert(QStringLiteral("TMPDIR"), m_temporaria.path());
    }

    bool copiado() const { return m_copiado; }
    /// Starts the program; with `temporaria`, that temporary folder in place
    /// of its own (a start from another session).
    void inicia(QProcess &processo, const QString &temporaria = {}) const
    {
        QProcessEnvironment ambiente = m_ambiente;
        if (!temporaria.isEmpty())
            ambiente.insert(QStringLiteral("TMPDIR"), temporaria);
        processo.setProcessEnvironment(ambiente);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(m_programa, {});
        processo.waitForStarted();
    }

private:
    QTemporaryDir m_temporaria;
    QString m_programa;
    QProcessEnvironment m_ambiente;
    bool m_copiado = false;
};

} // namespace testsupport
