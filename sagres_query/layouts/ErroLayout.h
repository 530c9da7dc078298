#pragma once

#include <QString>
#include <stdexcept>

/// A layout the manager refuses (a file or stored row that is no layout of
/// this program, a protected row, a table without its key generator). Its
/// text is the message the user sees.
class ErroLayout : public std::runtime_error {
public:
    explicit ErroLayout(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};
