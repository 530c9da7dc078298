#include "platform/io/IoError.h"

#include "platform/io/SystemReason.h"

namespace io {

IoError::IoError(const QString &operation, const QString &path, int errorNumber)
    : std::runtime_error(QStringLiteral(u"Erro de E/S ao %1 o arquivo \"%2\": %3")
                             .arg(operation, path, systemReason(errorNumber))
                             .toStdString()),
      m_operation(operation), m_path(path), m_errorNumber(errorNumber)
{
}

QString IoError::reason() const
{
    return systemReason(m_errorNumber);
}

} // namespace io
