#pragma once

#include <QString>
#include <stdexcept>

/// A request to the court's service that did not bring a reply back: bad
/// settings, no connection, time-out, TLS failure, a refused redirect. The
/// message is in Portuguese and never carries the access token.
class ErroConsulta : public std::runtime_error {
public:
    explicit ErroConsulta(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};
