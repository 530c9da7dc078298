/*
 * Checks whether an accounting database opens by attaching to it once and closing the connection
 * at once. caminhoBanco turns the path code and file name into a full path; FalhaBaseDados keeps
 * the engine's error and TestaBaseDados reduces it to a yes or no.
 */
#include "core/db/TestaBaseDados.h"

#include "core/config/CredenciaisBanco.h"
#include "core/config/TempoConexaoBanco.h"
#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"
#include "platform/fb/Connection.h"
#include "platform/fb/Exception.h"

#include <exception>

namespace {

QString caminhoBanco(const QString &arquivo, const QString &codigo, const QString &separador)
{
    QString codigoBanco = codigo;
    // Only the first upper-case "D" changes: "DD" becomes "BD".
    const qsizetype d = codigoBanco.indexOf(QLatin1Char('D'));
    if (d >= 0)
        codigoBanco[d] = QLatin1Char('B');
    // A local folder is searched for the file's name as written on disk; a
    // server path is passed as it stands.
    return localizaArquivo(CaminhoSistema(codigoBanco, separador), arquivo);
}

} // namespace

std::optional<fb::Exception> FalhaBaseDados(const QString &arquivo, const QString &codigo, const QString &separador)
{
    // Resolved before the try, so errors of the path itself leave the function instead of counting
    // as a failure to connect.
    const QString banco = caminhoBanco(arquivo, codigo, separador);
    try {
        fb::Connection conexao(fb::ConnectionOptions()
                                   .setDatabase(banco)
                                   .setCharSet(QStringLiteral("NONE"))
                                   .setCredentials(CredenciaisBanco())
                                   .setConnectTimeout(TempoConexaoBanco()));
        conexao.close();
        return std::nullopt;
    } catch (const fb::Exception &erro) {
        return erro;
    } catch (const std::exception &erro) {
        // Any other standard error becomes an fb::Exception carrying its text and "attach "
        // followed by the path.
        return fb::Exception(QString::fromUtf8(erro.what()), QStringLiteral("attach ") + banco);
    }
}

bool TestaBaseDados(const QString &arquivo, const QString &codigo, const QString &separador)
{
    return !FalhaBaseDados(arquivo, codigo, separador).has_value();
}
