#include "platform/io/PartialFile.h"

#include "platform/io/IoError.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace io {

namespace {

/// Hex digits of a partial file's token.
constexpr int tokenLength = 16;
/// New names tried when a name is taken or a cleaner got in first.
constexpr int maxAttempts = 8;

/// Tries a lock of the whole file without waiting: 0 when taken, else errno
/// (EAGAIN or EACCES: another writer holds it).
int tryLock(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

bool heldByAnother(int error)
{
    return error == EAGAIN || error == EACCES;
}

/// Whether `name` still names the file open on `fd`.
bool stillNamed(int fd, const QByteArray &name)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(name.constData(), &named) == 0 && open.st_dev == named.st_dev
           && open.st_ino == named.st_ino;
}

/// Lets a descriptor of an unwanted file go without waiting for the disk. The
/// last close of a file waits for the pages the disk is still writing, so it
/// happens on a thread of its own; cutting the file to nothing first drops
/// the pages not yet on their way, which then are never written (a network
/// folder would write them all at close). Telling the system it no longer
/// needs the pages (POSIX_FADV_DONTNEED) would write them first.
void letGo(int fd) noexcept
{
    const auto cutAndClose = [fd] {
        [[maybe_unused]] const int cut = ::ftruncate(fd, 0);
        ::close(fd);
    };
    try {
        std::thread(cutAndClose).detach();
    } catch (...) {
        cutAndClose(); // no thread to spare: the caller waits instead
    }
}

} // namespace

QString PartialFile::uniqueName(const QString &finalPath, const QString &suffix)
{
    return finalPath + QLatin1Char('.')
           + QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), tokenLength, 16, QLatin1Char('0'))
           + suffix;
}

PartialFile::PartialFile(const QString &finalPath)
{
    for (int attempt = 1;; ++attempt) {
        m_path = uniqueName(finalPath, suffix);
        const QByteArray name = QFile::encodeName(m_path);
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            const int error = errno;
            if (error == EEXIST && attempt < maxAttempts)
                continue;
            throw IoError(QStringLiteral("criar"), finalPath, error);
        }
        // A file system without locks leaves the file unlocked: the other
        // writers cannot test it and so leave it alone.
        const int lock = tryLock(m_fd, F_WRLCK);
        if (!heldByAnother(lock) && stillNamed(m_fd, name))
            return;
        // Another run's cleaning took the new file for a leftover in the
        // moment between its creation and its lock: start again.
        ::unlink(name.constData());
        ::close(m_fd);
        m_fd = -1;
        if (attempt == maxAttempts)
            throw IoError(QStringLiteral("criar"), finalPath, heldByAnother(lock) ? lock : ENOENT);
    }
}

PartialFile::~PartialFile()
{
    drop();
}

void PartialFile::drop() noexcept
{
    if (m_fd < 0)
        return;
    // Removed before the lock goes with the descriptor.
    ::unlink(QFile::encodeName(m_path).constData());
    letGo(m_fd);
    m_fd = -1;
}

void PartialFile::close() noexcept
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

bool PartialFile::isPartialOf(const QString &fileName, const QString &finalName)
{
    if (fileName.size() < finalName.size() + suffix.size() || !fileName.startsWith(finalName)
        || !fileName.endsWith(suffix))
        return false;
    const QStringView middle = QStringView(fileName).mid(finalName.size()).chopped(suffix.size());
    if (middle.isEmpty())
        return true; // the name an earlier version used
    if (middle.size() != tokenLength + 1 || middle.front() != QLatin1Char('.'))
        return false;
    return std::all_of(middle.begin() + 1, middle.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

bool PartialFile::heldByNobody(int fd)
{
    return tryLock(fd, F_RDLCK) == 0;
}

} // namespace io
