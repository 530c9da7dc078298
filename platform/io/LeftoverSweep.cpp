#include "platform/io/LeftoverSweep.h"

#include "platform/io/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

bool isRegular(const struct stat &status)
{
    return S_ISREG(status.st_mode);
}

/// Removes the partial file at `path` if its writer is gone. A pipe or a
/// device named like a partial file is none, and is never opened in a way
/// that could wait (a pipe's open waits for a writer).
void removeIfStale(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !isRegular(status))
        return;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    // The name may have been given to something else since it was looked at.
    if (::fstat(fd, &status) == 0 && isRegular(status) && PartialFile::heldByNobody(fd))
        ::unlink(name.constData());
    ::close(fd);
}

} // namespace

void removeStaleLeftovers(const QString &finalPath, const QString &own)
{
    const QFileInfo info(finalPath);
    const QDir dir = info.dir();
    const QString finalName = info.fileName();
    for (const QString &name : dir.entryList({QLatin1Char('*') + PartialFile::suffix}, QDir::Files | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        if (PartialFile::isPartialOf(name, finalName) && path != own)
            removeIfStale(path);
    }
}

} // namespace io
