#include "platform/io/EarlierFile.h"

#include "platform/io/IoError.h"
#include "platform/io/PartialFile.h"

#include <QFile>

#include <cerrno>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

/// Puts the parked file back under `finalName` unless the name holds a file
/// already: that one was put there later still and would have replaced it
/// anyway, so the parked file goes. Returns errno, or 0.
int putBack(const QByteArray &parked, const QByteArray &finalName, const Disk &disk)
{
    int error = disk.rename(parked.constData(), finalName.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error == EINVAL) {
        // A network folder takes no such rename; a second name refuses a
        // taken one as well, and a folder without those takes a plain rename.
        error = ::link(parked.constData(), finalName.constData()) == 0 ? 0 : errno;
        if (error == 0)
            ::unlink(parked.constData());
        else if (error != EEXIST)
            error = disk.rename(parked.constData(), finalName.constData(), 0) == 0 ? 0 : errno;
    }
    if (error == EEXIST) {
        ::unlink(parked.constData());
        return 0;
    }
    return error;
}

} // namespace

std::optional<EarlierFile::Identity> EarlierFile::Identity::of(const QByteArray &name)
{
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino, mode_t(status.st_mode & S_IFMT), status.st_size, status.st_mtim};
}

bool EarlierFile::Identity::operator==(const Identity &other) const
{
    return device == other.device && inode == other.inode && kind == other.kind && size == other.size
           && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

EarlierFile::EarlierFile(const QString &finalPath)
    : m_path(finalPath), m_identity(Identity::of(QFile::encodeName(finalPath)))
{
}

void EarlierFile::remove(const Disk &disk) const
{
    if (!m_identity)
        return; // whatever the name holds now came later
    if (S_ISDIR(m_identity->kind))
        throw IoError(QStringLiteral("remover"), m_path, EISDIR); // a folder is no file of the period
    const QByteArray finalName = QFile::encodeName(m_path);
    const QString parkedPath = PartialFile::uniqueName(m_path, parkedSuffix);
    const QByteArray parked = QFile::encodeName(parkedPath);
    if (disk.rename(finalName.constData(), parked.constData(), 0) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return;
        throw IoError(QStringLiteral("remover"), m_path, error);
    }
    if (Identity::of(parked) == m_identity) {
        ::unlink(parked.constData());
        return;
    }
    if (const int error = putBack(parked, finalName, disk); error != 0)
        throw NotPutBack(m_path, parkedPath, error);
}

} // namespace io
