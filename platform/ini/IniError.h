#pragma once

#include <QString>
#include <stdexcept>

namespace ini {

/// An INI file that cannot be written ("Não foi possível gravar o arquivo
/// "<file>": <the system's reason>"), was not readable and so must not be
/// overwritten, or a section, key or value it cannot hold.
class IniError : public std::runtime_error {
public:
    explicit IniError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace ini
