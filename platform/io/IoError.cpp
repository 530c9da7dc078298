/*
 * Builds the messages of IoError and its two subclasses from an operation word, a path and the
 * systemReason text, and keeps the fields the accessors return. Only FolderNotFlushed sets
 * inPlace.
 */
#include "platform/io/IoError.h"

#include "platform/io/SystemReason.h"

namespace io {

// The operation word, path and reason fill a fixed sentence, and inPlace is false because nothing
// has been put under the final name.
IoError::IoError(const QString &operation, const QString &path, int errorNumber)
    : IoError(QStringLiteral(u"Erro de E/S ao %1 o arquivo \"%2\": %3").arg(operation, path, systemReason(errorNumber)),
              operation, path, errorNumber, false)
{
}

IoError::IoError(const QString &message, const QString &operation, const QString &path, int errorNumber,
                 bool inPlace)
    : std::runtime_error(message.toStdString()), m_operation(operation), m_path(path), m_errorNumber(errorNumber),
      m_inPlace(inPlace)
{
}

// The reason is recomputed from the stored number on each call, not taken from the message.
QString IoError::reason() const
{
    return systemReason(m_errorNumber);
}

// inPlace is true because the rename has already succeeded and only the folder flush failed.
FolderNotFlushed::FolderNotFlushed(const QString &path, const QString &folder, int errorNumber)
    : IoError(QStringLiteral(u"O arquivo \"%1\" está gravado inteiro com seu nome final, mas a pasta \"%2\" não pôde "
                             u"ser descarregada no disco: %3")
                  .arg(path, folder, systemReason(errorNumber)),
              QStringLiteral("descarregar a pasta de"), path, errorNumber, true)
{
}

// keptAs keeps the parking name, so the caller can still find that file.
NotPutBack::NotPutBack(const QString &path, const QString &keptAs, int errorNumber)
    : IoError(QStringLiteral(u"Erro de E/S ao repor o arquivo \"%1\", que outra gravação pôs em seu lugar: ele ficou "
                             u"guardado como \"%2\": %3")
                  .arg(path, keptAs, systemReason(errorNumber)),
              QStringLiteral("repor"), path, errorNumber, false),
      m_keptAs(keptAs)
{
}

} // namespace io
