#include "platform/io/AtomicFile.h"

#include "platform/io/IoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

AtomicFile::WriteFunction writeFunction = &::write;
AtomicFile::SyncFunction syncFunction = &::fdatasync;

/// Hex digits of a partial file's token.
constexpr int tokenLength = 16;
/// New names tried when a name is taken or a cleaner got in first.
constexpr int maxAttempts = 8;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString newToken()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), tokenLength, 16, QLatin1Char('0'));
}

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

/// Removes a partial file whose writer is gone: nobody holds its lock. A file
/// that cannot be tested (no lock on that file system, no right to read it)
/// is left as it is.
void removeIfStale(const QString &path)
{
    const QByteArray name = nativePath(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    if (tryLock(fd, F_RDLCK) == 0)
        ::unlink(name.constData());
    ::close(fd);
}

} // namespace

void AtomicFile::setWriteFunction(WriteFunction function)
{
    writeFunction = function ? function : &::write;
}

void AtomicFile::setSyncFunction(SyncFunction function)
{
    syncFunction = function ? function : &::fdatasync;
}

bool AtomicFile::isPartialOf(const QString &fileName, const QString &finalName)
{
    if (fileName.size() < finalName.size() + partialSuffix.size() || !fileName.startsWith(finalName)
        || !fileName.endsWith(partialSuffix))
        return false;
    const QStringView middle = QStringView(fileName).mid(finalName.size()).chopped(partialSuffix.size());
    if (middle.isEmpty())
        return true; // the name an earlier version used
    if (middle.size() != tokenLength + 1 || middle.front() != QLatin1Char('.'))
        return false;
    return std::all_of(middle.begin() + 1, middle.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

void AtomicFile::removeFinal(const QString &path)
{
    if (::unlink(nativePath(path).constData()) != 0 && errno != ENOENT)
        throw IoError(QStringLiteral("remover"), path, errno);
}

AtomicFile::AtomicFile(const QString &path) : m_path(path)
{
    createPartial();
    removeStaleLeftovers();
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::createPartial()
{
    for (int attempt = 1;; ++attempt) {
        m_partialPath = m_path + QLatin1Char('.') + newToken() + partialSuffix;
        const QByteArray name = nativePath(m_partialPath);
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            const int error = errno;
            if (error == EEXIST && attempt < maxAttempts)
                continue;
            throw IoError(QStringLiteral("criar"), m_path, error);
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
            throw IoError(QStringLiteral("criar"), m_path, heldByAnother(lock) ? lock : ENOENT);
    }
}

void AtomicFile::removeStaleLeftovers() const
{
    const QFileInfo info(m_path);
    const QDir dir = info.dir();
    const QString finalName = info.fileName();
    for (const QString &name :
         dir.entryList({QLatin1Char('*') + partialSuffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        if (isPartialOf(name, finalName) && path != m_partialPath)
            removeIfStale(path);
    }
}

void AtomicFile::write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = writeFunction(m_fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without an error is a full device too.
            const int error = written < 0 ? errno : ENOSPC;
            discard();
            throw IoError(QStringLiteral("gravar"), m_path, error);
        }
        data += written;
        left -= written;
    }
    m_written += bytes.size();
    startWriteback();
}

void AtomicFile::startWriteback()
{
    // A big file's bytes go on their way to the disk while the rest is
    // written, so that commit()'s flush waits for the last few megabytes
    // rather than the whole file. The writeback only moves the bytes to the
    // disk's own cache; emptying that cache takes a flush, whose time grows
    // with the bytes written since the one before, so a flush runs every few
    // steps on a thread of its own. Both are a head start: where the system
    // cannot take them (a network folder), commit() flushes everything.
    constexpr off_t writebackStep = 8 * 1024 * 1024;
    constexpr off_t flushStep = 32 * 1024 * 1024;
    if (m_written - m_writtenBack >= writebackStep) {
        ::sync_file_range(m_fd, m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
        m_writtenBack = m_written;
    }
    if (m_written - m_flushed >= flushStep && !flushRunning())
        startFlush();
}

bool AtomicFile::flushRunning()
{
    if (!m_flush.valid())
        return false;
    if (m_flush.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return true;
    waitForFlush();
    return false;
}

void AtomicFile::startFlush()
{
    m_flushed = m_written;
    try {
        m_flush = std::async(std::launch::async, [fd = m_fd] { return syncFunction(fd) == 0 ? 0 : errno; });
    } catch (const std::system_error &) {
        // No thread to spare: the next step tries again, and commit()'s
        // flush covers whatever no earlier one did.
    }
}

/// Waits for the flush under way, if any; returns the first error of any
/// flush so far. A failed flush must fail the commit: the system reports a
/// lost write to one flush only, and the closing one could then succeed.
int AtomicFile::waitForFlush() noexcept
{
    if (m_flush.valid()) {
        const int error = m_flush.get();
        if (m_flushError == 0)
            m_flushError = error;
    }
    return m_flushError;
}

void AtomicFile::commit()
{
    // The bytes reach the disk before the name does: after a crash the final
    // name holds the old file or the whole new one.
    if (const int error = waitForFlush(); error != 0 || ::fsync(m_fd) != 0) {
        const int reason = error != 0 ? error : errno;
        discard();
        throw IoError(QStringLiteral("gravar"), m_path, reason);
    }
    // Renamed while still locked: no other run may take it for a leftover.
    if (::rename(nativePath(m_partialPath).constData(), nativePath(m_path).constData()) != 0) {
        const int error = errno;
        discard();
        throw IoError(QStringLiteral("renomear"), m_path, error);
    }
    // The bytes are on the disk and under their name: closing only lets the
    // descriptor and its lock go.
    ::close(m_fd);
    m_fd = -1;
}

void AtomicFile::discard() noexcept
{
    if (m_fd < 0)
        return;
    // The flush's thread uses the descriptor until it ends.
    waitForFlush();
    // Removed before the lock goes with the descriptor.
    ::unlink(nativePath(m_partialPath).constData());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace io
