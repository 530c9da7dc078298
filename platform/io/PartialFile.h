#pragma once

#include <QString>

namespace io {

/// A writer's own file beside a final name, "<name>.<token>.parcial", created
/// new and locked while it is open. The lock tells a live writer's file from
/// a leftover of one that was killed (see removeStaleLeftovers).
///
/// The lock is an open-file-description lock: two writers of one process
/// hold it apart, and on a network folder it reaches the other workstations
/// where the folder's locks reach the server (NFS and SMB as mounted by
/// default). A folder mounted with locks kept on each workstation (NFS
/// "nolock" or "local_lock=all", SMB "nobrl") hides a writer's lock from the
/// others: a writer that starts there while another workstation writes the
/// same name takes that one's partial file for a leftover and removes it, and
/// the other writer then fails, at a write (the server no longer has the
/// file) or at the rename (there is no partial file), with the system's
/// reason. A file system without locks at all leaves the partial files
/// unlocked, and then no writer removes another's.
class PartialFile {
public:
    static inline const QString suffix = QStringLiteral(".parcial");

    /// Creates and locks a partial file of `finalPath`. Throws IoError ("criar").
    explicit PartialFile(const QString &finalPath);
    ~PartialFile();
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;

    int fd() const { return m_fd; }
    const QString &path() const { return m_path; }
    bool isOpen() const { return m_fd >= 0; }

    /// Removes the file and lets its descriptor go at once: what the disk
    /// still has to write of it is dropped, not waited for.
    void drop() noexcept;
    /// Lets the descriptor and its lock go and keeps the file: it has been
    /// renamed into place.
    void close() noexcept;

    /// Whether `fileName` is a partial file of the final name `finalName`
    /// (both without folder), of this version or of an earlier one.
    static bool isPartialOf(const QString &fileName, const QString &finalName);
    /// Whether no writer holds the lock of the file open on `fd` (false too
    /// when that cannot be told). Takes a read lock when so, which goes with
    /// the descriptor.
    static bool heldByNobody(int fd);
    /// "<finalPath>.<token><suffix>" with a new random token.
    static QString uniqueName(const QString &finalPath, const QString &suffix);

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace io
