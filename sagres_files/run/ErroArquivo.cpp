/*
 * The message is built once and stored as UTF-8, which mensagem() decodes back; the IoError form
 * copies the text and the in-place flag.
 */
#include "sagres_files/run/ErroArquivo.h"

#include "platform/io/IoError.h"

ErroArquivo::ErroArquivo(const QString &operacao, const QString &caminho, const QString &motivo)
    : std::runtime_error(
          (QStringLiteral(u"Erro de E/S ao %1 o arquivo \"%2\": %3").arg(operacao, caminho, motivo)).toStdString())
{
}

ErroArquivo::ErroArquivo(const io::IoError &erro) : std::runtime_error(erro.what()), m_noLugar(erro.inPlace()) {}
