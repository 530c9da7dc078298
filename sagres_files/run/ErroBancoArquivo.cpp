#include "sagres_files/run/ErroBancoArquivo.h"

ErroBancoArquivo::ErroBancoArquivo(const QString &caminho, const QString &caixa, const fb::Exception &causa)
    : std::runtime_error(QStringLiteral(u"Erro do banco de dados ao gerar o arquivo \"%1\" (%2): %3")
                             .arg(caminho, caixa, causa.message())
                             .toStdString()),
      m_causa(causa)
{
}
