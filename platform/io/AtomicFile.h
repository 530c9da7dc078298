#pragma once

#include "platform/io/Disk.h"
#include "platform/io/EarlierFile.h"
#include "platform/io/PartialFile.h"
#include "platform/io/Writeback.h"

#include <QByteArray>
#include <QString>

namespace io {

/// A file written beside its final name and put in place only when whole:
/// the bytes go to a partial file of this writer alone (PartialFile), on
/// their way to the disk while the rest is written (Writeback), and commit()
/// puts that file in place (commitPartial). Until then the final name keeps
/// whatever it held (or stays absent); a writer that fails or is destroyed
/// without commit() removes its partial file, and one that is killed leaves
/// only its partial file, which the next writer of the name removes
/// (removeStaleLeftovers). Several writers may work in one folder at once, of
/// this process, of another, or of another workstation through a shared
/// folder; the final name still holds a whole file, the earlier one or a
/// newer one.
///
/// The calls to the disk are `disk`'s. Every failure throws IoError with the
/// system's reason.
class AtomicFile {
public:
    /// Creates this writer's partial file beside `path` and removes the
    /// leftovers of killed writers of the same name.
    explicit AtomicFile(const QString &path, Disk disk = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    void write(const QByteArray &bytes);
    /// Puts the file in place (see commitPartial). Throws FolderNotFlushed
    /// when only the folder's flush failed: the file is then in place.
    void commit();
    /// Removes the partial file; the final name is left as it was. Returns at
    /// once: what the disk still has to write of the file is dropped, not
    /// waited for.
    void discard() noexcept;
    /// Gives the file up: the partial file is discarded and the file the final
    /// name held when this writer began is removed, if the name still holds
    /// it (see EarlierFile). Throws IoError ("remover") when that file cannot
    /// be removed, and NotPutBack when a file put there since could not be
    /// left under the name.
    void withdraw();

    const QString &path() const { return m_path; }
    const QString &partialPath() const { return m_partial.path(); }
    bool isOpen() const { return m_partial.isOpen(); }

private:
    QString m_path;
    Disk m_disk;
    PartialFile m_partial;
    EarlierFile m_earlier;
    Writeback m_writeback;
    off_t m_written = 0;
};

} // namespace io
