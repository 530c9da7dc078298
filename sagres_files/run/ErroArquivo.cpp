#include "sagres_files/run/ErroArquivo.h"

#include "platform/io/AtomicFile.h"
#include "platform/io/IoError.h"

ErroArquivo::ErroArquivo(const QString &operacao, const QString &caminho, const QString &motivo)
    : std::runtime_error(
          (QStringLiteral(u"Erro de E/S ao %1 o arquivo \"%2\": %3").arg(operacao, caminho, motivo)).toStdString())
{
}

void RemoveArquivo(const QString &caminho)
{
    try {
        io::AtomicFile::removeFinal(caminho);
    } catch (const io::IoError &erro) {
        throw ErroArquivo(erro.operation(), erro.path(), erro.reason());
    }
}
