#include "sagres_files/run/ErroArquivo.h"

ErroArquivo::ErroArquivo(const QString &operacao, const QString &caminho, const QString &motivo)
    : std::runtime_error(
          (QStringLiteral(u"Erro de E/S ao %1 o arquivo \"%2\": %3").arg(operacao, caminho, motivo)).toStdString())
{
}
