#include "platform/io/Commit.h"

#include "platform/io/IoError.h"
#include "platform/io/PartialFile.h"
#include "platform/io/Writeback.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace io {

namespace {

/// Flushes `folder`: errno, or 0.
int flushFolder(const QString &folder, const Disk &disk)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = disk.sync(fd, Flush::Folder) == 0 ? 0 : errno;
    ::close(fd);
    return noSuchFlush(error) ? 0 : error;
}

} // namespace

void commitPartial(PartialFile &partial, Writeback &writeback, const QString &finalPath, const Disk &disk)
{
    if (const int error = writeback.finish(); error != 0)
        throw IoError(QStringLiteral("gravar"), finalPath, error);
    if (disk.sync(partial.fd(), Flush::File) != 0) {
        const int error = errno;
        throw IoError(QStringLiteral("gravar"), finalPath, error);
    }
    // Renamed while still locked: no other run may take it for a leftover.
    if (disk.rename(QFile::encodeName(partial.path()).constData(), QFile::encodeName(finalPath).constData(), 0) != 0) {
        const int error = errno;
        throw IoError(QStringLiteral("renomear"), finalPath, error);
    }
    // The bytes are on the disk and under their name: closing only lets the
    // descriptor and its lock go.
    partial.close();
    // The rename is written in the folder, which has a flush of its own:
    // until then a power cut may bring the earlier file back under the name.
    const QString folder = QFileInfo(finalPath).absolutePath();
    if (const int error = flushFolder(folder, disk); error != 0)
        throw FolderNotFlushed(finalPath, folder, error);
}

} // namespace io
