/*
 * Puts the file path and box ahead of the engine's message, and keeps the cause both copied and as
 * an exception_ptr.
 */
#include "sagres_files/run/ErroBancoArquivo.h"

ErroBancoArquivo::ErroBancoArquivo(const QString &caminho, const QString &caixa, const fb::Exception &causa)
    : ErroComContexto(QStringLiteral(u"Erro do banco de dados ao gerar o arquivo \"%1\" (%2)").arg(caminho, caixa),
                      std::make_exception_ptr(causa), causa.message()),
      m_causa(causa)
{
}
