#pragma once

#include <QString>
#include <stdexcept>

namespace io {

/// A file operation the system refused: what was being done ("criar",
/// "gravar", "renomear"...), on which file, and the system's reason.
class IoError : public std::runtime_error {
public:
    IoError(const QString &operation, const QString &path, int errorNumber);

    const QString &operation() const { return m_operation; }
    const QString &path() const { return m_path; }
    int errorNumber() const { return m_errorNumber; }
    /// The system's reason in Portuguese.
    QString reason() const;

private:
    QString m_operation;
    QString m_path;
    int m_errorNumber;
};

} // namespace io
