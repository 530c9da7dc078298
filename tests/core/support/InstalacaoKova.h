#pragma once

#include "core/config/Configuracao.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

/// A throwaway installation of the accounting product: a temporary folder
/// whose "bin/" holds the (pretended) executable and, when written, its
/// "KOVA.INI". The configuration routines look there while the object lives;
/// APPDATA and USERDOMAIN are restored afterwards, as is the current folder.
class InstalacaoKova {
public:
    InstalacaoKova()
        : m_appData(variavel("APPDATA")), m_userDomain(variavel("USERDOMAIN")), m_pastaAtual(QDir::currentPath())
    {
        QDir().mkpath(pasta("bin"));
        DefineCaminhoExecutavel(pasta("bin/pravolt2019"));
        qunsetenv("APPDATA");
        qunsetenv("USERDOMAIN");
        // Paths written with Windows separators become odd names in the
        // current folder when created: keep them in the throwaway one.
        QDir::setCurrent(m_dir.path());
    }
    ~InstalacaoKova()
    {
        QDir::setCurrent(m_pastaAtual);
        DefineCaminhoExecutavel(QString());
        restaura("APPDATA", m_appData);
        restaura("USERDOMAIN", m_userDomain);
    }
    InstalacaoKova(const InstalacaoKova &) = delete;
    InstalacaoKova &operator=(const InstalacaoKova &) = delete;

    /// A path inside the installation's temporary folder.
    QString pasta(const QString &relativo = QString()) const
    {
        return relativo.isEmpty() ? m_dir.path() + "/" : m_dir.filePath(relativo);
    }
    QString pastaBin() const { return pasta("bin") + "/"; }

    /// Writes "KOVA.INI" (or another name) beside the executable: section KOVA
    /// with the given lines, CR LF line ends, Windows-1252 text.
    void escreveIni(const QByteArray &linhas, const QString &nome = QStringLiteral("KOVA.INI")) const
    {
        escreve(pastaBin() + nome, "[KOVA]\r\n" + linhas);
    }
    static void escreve(const QString &caminho, const QByteArray &bytes)
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly)) << caminho.toStdString();
        arquivo.write(bytes);
    }
    static QByteArray le(const QString &caminho)
    {
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

private:
    static std::optional<QByteArray> variavel(const char *nome)
    {
        return qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt;
    }
    static void restaura(const char *nome, const std::optional<QByteArray> &valor)
    {
        if (valor)
            qputenv(nome, *valor);
        else
            qunsetenv(nome);
    }

    QTemporaryDir m_dir;
    std::optional<QByteArray> m_appData;
    std::optional<QByteArray> m_userDomain;
    QString m_pastaAtual;
};

} // namespace testsupport
