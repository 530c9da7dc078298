#pragma once

#include <QByteArray>
#include <QString>
#include <ctime>
#include <future>
#include <optional>
#include <sys/types.h>

namespace io {

/// A file written beside its final name and put in place only when whole:
/// the bytes go to a partial file "<name>.<token>.parcial" of this writer
/// alone, and commit() flushes them to the disk, renames that file over the
/// final name and flushes the folder. Until then the final name keeps
/// whatever it held (or stays absent); a writer that fails or is destroyed
/// without commit() removes its partial file, and one that is killed leaves
/// only its partial file.
///
/// Several writers may work in one folder at once, of this process, of
/// another, or of another workstation through a shared folder: each holds a
/// lock on its partial file while it writes. Creating a partial file removes
/// the leftovers of the same final name whose lock nobody holds (writers that
/// were killed) and never touches one that is held. The lock is an
/// open-file-description lock: two writers of one process hold it apart, and
/// on a network folder it reaches the other workstations where the folder's
/// locks reach the server (NFS and SMB as mounted by default). A folder
/// mounted with locks kept on each workstation (NFS "nolock" or
/// "local_lock=all", SMB "nobrl") hides a writer's lock from the others: a
/// writer that starts there while another workstation writes the same name
/// takes that one's partial file for a leftover and removes it, and the other
/// writer then fails, at a write (the server no longer has the file) or at
/// commit() (the rename finds no partial file), with the system's reason.
/// The final name still holds a whole file, the earlier one or a newer one.
/// A file system without locks at all leaves the partial files unlocked, and
/// then no writer removes another's.
///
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
    /// Flushes the partial file, renames it over the final name and flushes
    /// the folder, so that the name survives a power cut too.
    void commit();
    /// Removes the partial file; the final name is left as it was. Returns at
    /// once: what the disk still has to write of the file is dropped, not
    /// waited for.
    void discard() noexcept;
    /// Gives the file up: the partial file is discarded and the file the final
    /// name held when this writer began is removed, if the name still holds
    /// it; a file another writer put in place since is left to it. Throws
    /// IoError ("remover") when that file cannot be removed.
    void withdraw();

    const QString &path() const { return m_path; }
    const QString &partialPath() const { return m_partialPath; }
    bool isOpen() const { return m_fd >= 0; }

    /// Whether `fileName` is a partial file of the final name `finalName`
    /// (both without folder), of this version or of an earlier one.
    static bool isPartialOf(const QString &fileName, const QString &finalName);

    /// The call that writes bytes to a file descriptor (::write); tests put a
    /// failing or a slow one in its place. Null restores ::write.
    using WriteFunction = ssize_t (*)(int fd, const void *data, size_t size);
    static void setWriteFunction(WriteFunction function);
    /// The flushes a file goes through: while the rest is written, on a
    /// thread of its own (::fdatasync); at commit() before the rename
    /// (::fsync); and of the folder after the rename (::fsync of the folder).
    enum class Flush { OnTheWay, File, Folder };
    /// The call that makes one of them, returning 0 or -1 with errno; tests
    /// put a failing or a slow one in its place. Null restores the system's.
    using SyncFunction = int (*)(int fd, Flush flush);
    static void setSyncFunction(SyncFunction function);

private:
    /// What tells the file under a name from one put there later: the same
    /// inode, and the same kind, size and time of last write (an inode number
    /// can be given again to a new file once the old one is gone).
    struct Identity {
        dev_t device;
        ino_t inode;
        mode_t kind;
        off_t size;
        timespec modified;

        /// The file under `name` itself (a link is not followed), if any.
        static std::optional<Identity> of(const QByteArray &name);
        bool operator==(const Identity &other) const;
    };

    void createPartial();
    void removeStaleLeftovers() const;
    void startWriteback();
    bool flushRunning();
    void startFlush();
    int waitForFlush() noexcept;
    void keepError(int error) noexcept;
    int flushFolder() const;
    int removeEarlier() const;

    QString m_path;
    QString m_partialPath;
    int m_fd = -1;
    std::optional<Identity> m_earlier; ///< the file under the final name at the start
    off_t m_written = 0;      ///< bytes written so far
    off_t m_writtenBack = 0;  ///< bytes already handed to the disk's writeback
    off_t m_flushed = 0;      ///< bytes written when the last flush began
    std::future<int> m_flush; ///< the flush under way: errno, or 0
    int m_flushError = 0;     ///< the first error of a finished flush or writeback
};

} // namespace io
