#include "core/db/TestaBaseDados.h"

#include "core/config/CaminhoSistema.h"
#include "core/config/Configuracao.h"
#include "platform/fb/Connection.h"

#include <exception>

bool TestaBaseDados(const QString &arquivo, const QString &codigo, const QString &separador)
{
    QString codigoBanco = codigo;
    const qsizetype d = codigoBanco.indexOf(QLatin1Char('D'));
    if (d >= 0)
        codigoBanco[d] = QLatin1Char('B');
    // A local folder is searched for the file's name as written on disk; a
    // server path is passed as it stands.
    const QString banco = localizaArquivo(CaminhoSistema(codigoBanco, separador), arquivo);
    try {
        fb::Connection conexao(fb::ConnectionOptions().setDatabase(banco).setCharSet(QStringLiteral("NONE")));
        conexao.close();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
