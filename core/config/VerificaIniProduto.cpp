/*
 * The file is checked in a fixed order and the first problem found is returned: whether it exists,
 * whether it can be read, whether it has any content, whether it has the [KOVA] section, and then
 * its Ano key. The same lambda wraps each message with the file's name and the closing notice.
 */
#include "core/config/VerificaIniProduto.h"

#include "platform/ini/IniFile.h"

#include <QFileInfo>

std::optional<QString> ProblemaIniProduto(const QString &arquivo)
{
    const auto problema = [&arquivo](const QString &texto) {
        return QStringLiteral(u"Arquivo de configuração \"%1\": %2\r\rO Sistema será finalizado.").arg(arquivo, texto);
    };
    const QFileInfo info(arquivo);
    if (!info.exists())
        return problema(QStringLiteral(u"não encontrado."));
    const ini::IniFile ini(arquivo);
    if (!ini.isReadable())
        return problema(QStringLiteral(u"não pôde ser lido (%1).").arg(ini.errorString()));
    // Empty here means no sections and nothing but whitespace bytes, so a file of blank lines
    // fails at this step rather than at [KOVA].
    if (ini.sections().isEmpty() && ini.toBytes().trimmed().isEmpty())
        return problema(QStringLiteral(u"está vazio."));
    if (!ini.sectionExists(QStringLiteral("KOVA")))
        return problema(QStringLiteral(u"não tem a seção [KOVA]."));
    const QString ano = ini.readString(QStringLiteral("KOVA"), QStringLiteral("Ano")).trimmed();
    bool numero = false;
    const int valor = ano.toInt(&numero);
    // Ano must be exactly four characters that read as a number of at least 1900. "19" and "1899"
    // fail, "2019" passes, and "+999" has four characters but fails on its value.
    if (!numero || ano.size() != 4 || valor < 1900)
        return problema(QStringLiteral(u"a chave Ano da seção [KOVA] deve ser o ano do exercício (por exemplo "
                                       u"2019), não \"%1\".")
                            .arg(ano));
    return std::nullopt;
}
