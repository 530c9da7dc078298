/*
 * Locates the executable, its folder and the product INI file, matching file names
 * case-insensitively so Windows-style names resolve on case-sensitive file systems. DiretorioIni
 * chooses between the executable's folder and a per-user folder: it reads the terminal-services
 * key from the INI beside the executable, builds the per-user folder from APPDATA and USERDOMAIN,
 * and copies the INI there when it is absent. An override of the executable path lives in a
 * function-local static shared by every caller.
 */
#include "core/config/Configuracao.h"

#include "core/helpers/Formatadores.h"
#include "core/errors/TfrmAppException.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString &caminhoExecutavelDefinido()
{
    // Empty means no override; DefineCaminhoExecutavel writes it directly.
    static QString caminho;
    return caminho;
}

bool terminalServices(const QString &pastaExecutavel)
{
    // A missing file or key reads as "N"; only "S" after trimming, compared case-sensitively,
    // turns the per-user copy on.
    const ini::IniFile ini(localizaArquivo(pastaExecutavel, QStringLiteral("KOVA.INI")));
    return Apara(ini.readString(QStringLiteral("KOVA"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N")))
           == QLatin1String("S");
}

bool existe(const QString &pasta, const QString &nome)
{
    return QFileInfo::exists(localizaArquivo(pasta, nome));
}

} // namespace

QString LeVariavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString CaminhoExecutavel()
{
    const QString &definido = caminhoExecutavelDefinido();
    return definido.isEmpty() ? QCoreApplication::applicationFilePath() : definido;
}

void DefineCaminhoExecutavel(const QString &caminho)
{
    caminhoExecutavelDefinido() = caminho;
}

QString PastaExecutavel()
{
    const QString pasta = QFileInfo(CaminhoExecutavel()).absolutePath();
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString localizaArquivo(const QString &pasta, const QString &nome)
{
    // The exact name is tried first; otherwise the entries, hidden and system ones included, are
    // scanned in name order and the first case-insensitive match wins.
    if (QFileInfo::exists(pasta + nome))
        return pasta + nome;
    const QStringList nomes =
        QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &emDisco : nomes)
        if (emDisco.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta + emDisco;
    return pasta + nome;
}

QString MontaPastaUsuario(const QString &appData, const QString &userDomain, const QString &pastaExecutavel,
                          const QString &separador)
{
    if (Apara(appData).isEmpty())
        return QString();
    const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
    QString pasta = appData + sep + QStringLiteral("Corvanti") + sep;
    if (Apara(userDomain).toUpper() == QLatin1String("DIDAZURUZO")) {
        // The installation's folder name keeps its copies apart on a shared host.
        const QStringList itens = Apara(QString(pastaExecutavel).replace(QLatin1Char(' '), QLatin1Char('_')))
                                      .split(separador);
        if (itens.size() > 2 && !Apara(itens[itens.size() - 3]).isEmpty())
            pasta += itens[itens.size() - 3] + sep;
    }
    return pasta + QStringLiteral("KOVA_8") + sep;
}

QString DiretorioIni(const QString &nome)
{
    // Runs at every call, for any executable whose base name, lower-cased, is not lumo_servidor.
    if (Apara(QFileInfo(CaminhoExecutavel()).completeBaseName()).toLower() != QLatin1String("lumo_servidor"))
        InstalaTratamentoExcecao();
    const QString pastaExecutavel = PastaExecutavel();
    // Without APPDATA there is no per-user folder: the copy beside the
    // executable serves, rather than a file relative to the current folder.
    const QString pastaUsuario = MontaPastaUsuario(LeVariavelAmbiente(QStringLiteral("APPDATA")),
                                                   LeVariavelAmbiente(QStringLiteral("USERDOMAIN")),
                                                   pastaExecutavel);
    if (pastaUsuario.isEmpty() || !terminalServices(pastaExecutavel))
        return pastaExecutavel;
    // An existing per-user copy is kept as it is; only a missing one is copied.
    if (!existe(pastaUsuario, nome)) {
        if (!QDir().mkpath(pastaUsuario))
            return pastaExecutavel;
        if (!QFile::copy(localizaArquivo(pastaExecutavel, nome), pastaUsuario + nome))
            return pastaExecutavel;
    }
    // Checked again under the name on disk, so a copy that is still not found falls back to the
    // executable's folder.
    return existe(pastaUsuario, nome) ? pastaUsuario : pastaExecutavel;
}

QString ArquivoIniProduto()
{
    return localizaArquivo(DiretorioIni(QStringLiteral("KOVA.INI")), QStringLiteral("Kova.ini"));
}
