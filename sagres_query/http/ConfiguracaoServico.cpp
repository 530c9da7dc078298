/*
 * Resolves the service's address and token, and checks the address before use. le() takes each
 * setting from its environment variable, else from the SAGRES_WEB section of the module's INI
 * file, else from the built-in default. urlValidada() then parses urlBase strictly and returns it
 * with the path stripped, so ClienteSagres can append each resource path to it.
 */
#include "sagres_query/http/ConfiguracaoServico.h"

#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"
#include "platform/ini/IniFile.h"
#include "sagres_query/http/ErroConsulta.h"

#include <QHostAddress>

using namespace Qt::StringLiterals;

const QString ConfiguracaoServico::urlPadrao = u"https://sagrescaptura.tce.pb.gov.br"_s;
const QString ConfiguracaoServico::tokenPadrao = u"7C2A6B90-1F3D-4E85-A9C4-D06B2E5F8317"_s;

namespace {

QString ajuste(const QString &variavel, const ini::IniFile &ini, const QString &chave, const QString &padrao)
{
    // A variable that is set wins even when its value is empty. An INI value is trimmed, and a
    // blank one falls back to padrao.
    if (qEnvironmentVariableIsSet(variavel.toLatin1().constData()))
        return qEnvironmentVariable(variavel.toLatin1().constData());
    const QString lido = ini.readString(u"SAGRES_WEB"_s, chave).trimmed();
    return lido.isEmpty() ? padrao : lido;
}

bool enderecoLocal(const QString &host)
{
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress endereco(host);
    return !endereco.isNull() && endereco.isLoopback();
}

/// The module's INI file; none when the product's folders cannot be found
/// (the settings then come from the environment or their defaults).
ini::IniFile arquivoDoModulo()
{
    try {
        return ini::IniFile(localizaArquivo(CaminhoSistema(u"D"_s), u"TCEPBPARAM.INI"_s));
    } catch (const std::exception &) {
        return ini::IniFile();
    }
}

} // namespace

ConfiguracaoServico ConfiguracaoServico::le()
{
    const ini::IniFile ini = arquivoDoModulo();
    return {ajuste(u"PRAVOLT_SAGRES_URL"_s, ini, u"URL_BASE"_s, urlPadrao),
            ajuste(u"PRAVOLT_SAGRES_TOKEN"_s, ini, u"TOKEN"_s, tokenPadrao)};
}

QUrl ConfiguracaoServico::urlValidada() const
{
    const QUrl url(urlBase, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    const bool local = enderecoLocal(url.host());
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (url.path() != u"/"_s && !url.path().isEmpty()))
        throw ErroConsulta(u"O endereço do serviço SAGRES \"%1\" não é válido: informe só o esquema e o servidor."_s
                               .arg(urlBase));
    if (esquema != u"https"_s && !(esquema == u"http"_s && local))
        throw ErroConsulta(u"O endereço do serviço SAGRES \"%1\" deve usar https."_s.arg(urlBase));
    QUrl base = url;
    base.setPath(QString());
    return base;
}
