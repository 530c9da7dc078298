#pragma once

#include <QByteArray>
#include <QString>
#include <future>
#include <sys/types.h>

namespace io {

/// A file written beside its final name and put in place only when whole:
/// the bytes go to a partial file "<name>.<token>.parcial" of this writer
/// alone, and commit() flushes them to the disk and renames that file over
/// the final name. Until then the final name keeps whatever it held (or stays
/// absent); a writer that fails or is destroyed without commit() removes its
/// partial file, and one that is killed leaves only its partial file.
///
/// Several writers may work in one folder at once, of this process, of
/// another, or of another workstation through a shared folder: each holds a
/// lock on its partial file while it writes. Creating a partial file removes
/// the leftovers of the same final name whose lock nobody holds (writers that
/// were killed) and never touches one that is held. The lock is an
/// open-file-description lock, which the server of a network folder sees as
/// the other workstations do, and which two writers of one process hold apart.
/// Every failure throws IoError with the system's reason.
class AtomicFile {
public:
    static inline const QString partialSuffix = QStringLiteral(".parcial");

    /// Creates this writer's partial file beside `path`.
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void write(const QByteArray &bytes);
    /// Flushes and renames the partial file over the final name.
    void commit();
    /// Removes the partial file; the final name is left as it was.
    void discard() noexcept;

    const QString &path() const { return m_path; }
    const QString &partialPath() const { return m_partialPath; }
    bool isOpen() const { return m_fd >= 0; }

    /// Removes the file under the final name `path`, if there is one: a run
    /// that decided the file must not exist leaves no earlier one standing.
    static void removeFinal(const QString &path);

    /// Whether `fileName` is a partial file of the final name `finalName`
    /// (both without folder), of this version or of an earlier one.
    static bool isPartialOf(const QString &fileName, const QString &finalName);

    /// The call that writes bytes to a file descriptor (::write); tests put a
    /// failing one in its place to play a full disk. Null restores ::write.
    using WriteFunction = ssize_t (*)(int fd, const void *data, size_t size);
    static void setWriteFunction(WriteFunction function);
    /// The call that flushes a descriptor's bytes to the disk while the rest
    /// is written (::fdatasync), returning 0 or -1 with errno; tests put a
    /// failing one in its place. Null restores ::fdatasync.
    using SyncFunction = int (*)(int fd);
    static void setSyncFunction(SyncFunction function);

private:
    void createPartial();
    void removeStaleLeftovers() const;
    void startWriteback();
    bool flushRunning();
    void startFlush();
    int waitForFlush() noexcept;

    QString m_path;
    QString m_partialPath;
    int m_fd = -1;
    off_t m_written = 0;      ///< bytes written so far
    off_t m_writtenBack = 0;  ///< bytes already handed to the disk's writeback
    off_t m_flushed = 0;      ///< bytes written when the last flush began
    std::future<int> m_flush; ///< the flush under way: errno, or 0
    int m_flushError = 0;     ///< the first error of a finished flush
};

} // namespace io
