#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

namespace io {

/// A file written beside its final name and put in place only when whole:
/// the bytes go to "<name>.parcial" and commit() flushes them to the disk and
/// renames that file over the final name. Until then the final name keeps
/// whatever it held (or stays absent); a writer that fails or is destroyed
/// without commit() removes its partial file, and one that is killed leaves
/// only a ".parcial" file, which removeLeftovers() clears at the next run.
/// Every failure throws IoError with the system's reason.
class AtomicFile {
public:
    static inline const QString partialSuffix = QStringLiteral(".parcial");

    /// Creates (or empties) the partial file beside `path`.
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void write(const QByteArray &bytes);
    /// Flushes, closes and renames the partial file over the final name.
    void commit();
    /// Closes and removes the partial file; the final name is left as it was.
    void discard() noexcept;

    const QString &path() const { return m_path; }
    QString partialPath() const { return m_path + partialSuffix; }
    bool isOpen() const { return m_fd >= 0; }

    /// Removes the partial files left in `folder` by writers that never
    /// finished; returns their names.
    static QStringList removeLeftovers(const QString &folder);

    /// The call that writes bytes to a file descriptor (::write); tests put a
    /// failing one in its place to play a full disk. Null restores ::write.
    using WriteFunction = ssize_t (*)(int fd, const void *data, size_t size);
    static void setWriteFunction(WriteFunction function);

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace io
