/*
 * Turns an errno value into a Portuguese sentence for the user messages. Common file errors get a
 * fixed text, and any other number gets the C library's text followed by its number.
 */
#include "platform/io/SystemReason.h"

#include <cerrno>
#include <cstring>

namespace io {

QString systemReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return QStringLiteral(u"Não há espaço disponível no dispositivo");
    case EDQUOT:
        return QStringLiteral(u"Cota de disco excedida");
    case EFBIG:
        return QStringLiteral(u"Arquivo muito grande");
    case EACCES:
        return QStringLiteral(u"Permissão negada");
    case EPERM:
        return QStringLiteral(u"Operação não permitida");
    case EROFS:
        return QStringLiteral(u"Sistema de arquivos somente para leitura");
    case ENOENT:
        return QStringLiteral(u"Arquivo ou diretório inexistente");
    case ENOTDIR:
        return QStringLiteral(u"Não é um diretório");
    case EISDIR:
        return QStringLiteral(u"É um diretório");
    case EIO:
        return QStringLiteral(u"Erro de entrada/saída");
    case EBUSY:
        return QStringLiteral(u"Dispositivo ou recurso está ocupado");
    case ENAMETOOLONG:
        return QStringLiteral(u"Nome de arquivo muito longo");
    default:
        // strerror's text follows the C locale, so it is decoded with the local 8-bit codec, and
        // the number is appended so that unlisted errors stay distinguishable.
        return QStringLiteral(u"%1 (erro %2)").arg(QString::fromLocal8Bit(std::strerror(errorNumber))).arg(errorNumber);
    }
}

} // namespace io
