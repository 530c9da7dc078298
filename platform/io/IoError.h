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
    /// Whether the file stands whole under its final name all the same.
    bool inPlace() const { return m_inPlace; }

protected:
    /// An error told in words of its own.
    IoError(const QString &message, const QString &operation, const QString &path, int errorNumber, bool inPlace);

private:
    QString m_operation;
    QString m_path;
    int m_errorNumber;
    bool m_inPlace = false;
};

/// The flush of the folder after the rename failed: the file is in place,
/// whole, under its final name, but until the system writes the folder a
/// power cut may undo the rename.
class FolderNotFlushed : public IoError {
public:
    FolderNotFlushed(const QString &path, const QString &folder, int errorNumber);
};

/// A file that was put under the final name after this writer began, moved
/// aside while this writer gave the name up, could not be put back: it is
/// kept under `keptAs`.
class NotPutBack : public IoError {
public:
    NotPutBack(const QString &path, const QString &keptAs, int errorNumber);
    const QString &keptAs() const { return m_keptAs; }

private:
    QString m_keptAs;
};

} // namespace io
