#pragma once

#include <QString>
#include <stdexcept>

namespace io {
class IoError;
}

/// An input/output error of a SAGRES file or of the error log: the file could
/// not be replaced, created, written, closed or removed. It ends the run and reaches
/// the application-wide handler with its text.
class ErroArquivo : public std::runtime_error {
public:
    ErroArquivo(const QString &operacao, const QString &caminho, const QString &motivo);
    /// A file operation the system refused, told as the platform tells it.
    explicit ErroArquivo(const io::IoError &erro);
    QString mensagem() const { return QString::fromUtf8(what()); }
    /// Whether the file stands whole under its final name all the same (only
    /// the flush of its folder failed).
    bool noLugar() const { return m_noLugar; }

private:
    bool m_noLugar = false;
};
