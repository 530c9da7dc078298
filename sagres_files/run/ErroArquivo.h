#pragma once

#include <QString>
#include <stdexcept>

/// An input/output error of a SAGRES file or of the error log: the file could
/// not be replaced, created, written, closed or removed. It ends the run and reaches
/// the application-wide handler with its text.
class ErroArquivo : public std::runtime_error {
public:
    ErroArquivo(const QString &operacao, const QString &caminho, const QString &motivo);
    QString mensagem() const { return QString::fromUtf8(what()); }
};
