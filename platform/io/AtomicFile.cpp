#include "platform/io/AtomicFile.h"

#include "platform/io/IoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

int systemSync(int fd, AtomicFile::Flush flush)
{
    return flush == AtomicFile::Flush::OnTheWay ? ::fdatasync(fd) : ::fsync(fd);
}

AtomicFile::WriteFunction writeFunction = &::write;
/// Read by the flush threads as well.
std::atomic<AtomicFile::SyncFunction> syncFunction = &systemSync;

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

bool isRegular(const struct stat &status)
{
    return S_ISREG(status.st_mode);
}

/// Removes a partial file whose writer is gone: nobody holds its lock. A file
/// that cannot be tested (no lock on that file system, no right to read it)
/// is left as it is, and so is anything but a regular file: a pipe or a
/// device named like a partial file is none, and is never opened in a way
/// that could wait (a pipe's open waits for a writer).
void removeIfStale(const QString &path)
{
    const QByteArray name = nativePath(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !isRegular(status))
        return;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    // The name may have been given to something else since it was looked at.
    if (::fstat(fd, &status) == 0 && isRegular(status) && tryLock(fd, F_RDLCK) == 0)
        ::unlink(name.constData());
    ::close(fd);
}

/// Errors by which a file system says it has no such flush: nothing to wait for.
bool noSuchFlush(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ESPIPE;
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

/// Puts the file at `from` back under `to` unless `to` holds a file already:
/// that one was put there later and would have replaced it anyway, so the
/// file at `from` goes.
void putBack(const QByteArray &from, const QByteArray &to)
{
    int error = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error == EINVAL) {
        // A network folder takes no such rename; a second name refuses a
        // taken one as well, and a folder without those takes a plain rename.
        error = ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
        if (error == 0)
            ::unlink(from.constData());
        else if (error != EEXIST && ::rename(from.constData(), to.constData()) == 0)
            error = 0;
    }
    if (error == EEXIST)
        ::unlink(from.constData());
}

} // namespace

void AtomicFile::setWriteFunction(WriteFunction function)
{
    writeFunction = function ? function : &::write;
}

void AtomicFile::setSyncFunction(SyncFunction function)
{
    syncFunction = function ? function : &systemSync;
}

std::optional<AtomicFile::Identity> AtomicFile::Identity::of(const QByteArray &name)
{
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino, mode_t(status.st_mode & S_IFMT), status.st_size, status.st_mtim};
}

bool AtomicFile::Identity::operator==(const Identity &other) const
{
    return device == other.device && inode == other.inode && kind == other.kind && size == other.size
           && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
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

AtomicFile::AtomicFile(const QString &path) : m_path(path)
{
    createPartial();
    m_earlier = Identity::of(nativePath(m_path));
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
    for (const QString &name : dir.entryList({QLatin1Char('*') + partialSuffix}, QDir::Files | QDir::Hidden)) {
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
    //
    // Each step waits for the steps before it, so the disk never has more
    // than two steps of the file on their way: pages on their way cannot be
    // called back, and dropping the file (a failure, a signal) waits for
    // them. Two steps are half a second of a slow disk (8 MB/s, a USB stick)
    // and nothing on a local one, which has written a step long before the
    // next is ready.
    constexpr off_t writebackStep = 2 * 1024 * 1024;
    constexpr off_t flushStep = 32 * 1024 * 1024;
    if (m_written - m_writtenBack >= writebackStep) {
        ::sync_file_range(m_fd, m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
        // A wait reports a lost write once, as a flush does: it must fail the commit.
        if (m_writtenBack > 0
            && ::sync_file_range(m_fd, 0, m_writtenBack,
                                 SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
                   != 0
            && !noSuchFlush(errno))
            keepError(errno);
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
    // The thread flushes a descriptor of its own and is not joined: a
    // discarded file lets it finish alone, and a commit waits for its result.
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return;
    try {
        std::promise<int> done;
        std::future<int> flush = done.get_future();
        std::thread([fd, done = std::move(done)]() mutable {
            const int error = syncFunction.load()(fd, Flush::OnTheWay) == 0 ? 0 : errno;
            ::close(fd);
            done.set_value(error);
        }).detach();
        m_flush = std::move(flush);
    } catch (...) {
        // No thread to spare: the next step tries again, and commit()'s
        // flush covers whatever no earlier one did.
        ::close(fd);
    }
}

/// Waits for the flush under way, if any; returns the first error of any
/// flush so far. A failed flush must fail the commit: the system reports a
/// lost write to one flush only, and the closing one could then succeed.
int AtomicFile::waitForFlush() noexcept
{
    if (m_flush.valid())
        keepError(m_flush.get());
    return m_flushError;
}

void AtomicFile::keepError(int error) noexcept
{
    if (m_flushError == 0)
        m_flushError = error;
}

void AtomicFile::commit()
{
    // The bytes reach the disk before the name does: after a crash the final
    // name holds the old file or the whole new one.
    if (const int error = waitForFlush(); error != 0 || syncFunction.load()(m_fd, Flush::File) != 0) {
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
    // The rename is written in the folder, which has a flush of its own:
    // until then a power cut may bring the earlier file back under the name.
    if (const int error = flushFolder(); error != 0)
        throw IoError(QStringLiteral("gravar"), m_path, error);
}

int AtomicFile::flushFolder() const
{
    const QByteArray folder = nativePath(QFileInfo(m_path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = syncFunction.load()(fd, Flush::Folder) == 0 ? 0 : errno;
    ::close(fd);
    return noSuchFlush(error) ? 0 : error;
}

void AtomicFile::discard() noexcept
{
    if (m_fd < 0)
        return;
    // Removed before the lock goes with the descriptor.
    ::unlink(nativePath(m_partialPath).constData());
    // Nothing of the file is kept: a flush under way ends alone on its own
    // descriptor, and the writes still on their way are not waited for.
    m_flush = {};
    letGo(m_fd);
    m_fd = -1;
}

void AtomicFile::withdraw()
{
    if (m_fd < 0)
        return;
    discard();
    if (const int error = removeEarlier(); error != 0)
        throw IoError(QStringLiteral("remover"), m_path, error);
}

/// No call removes a name only while it holds a given file; a rename takes
/// whatever the name holds at that instant, in one step. So the file under
/// the final name is moved onto the partial name (free now: this writer's
/// token) and looked at there: the earlier file is removed, one that another
/// writer put in place since goes back. A writer killed in between leaves it
/// as a partial file nobody holds, which the next writer's cleaning removes;
/// only a file put back could be lost so, or to a cleaning that runs in that
/// very instant, where two other writers of the name finish and start then.
int AtomicFile::removeEarlier() const
{
    if (!m_earlier)
        return 0; // whatever the name holds now came later
    if (S_ISDIR(m_earlier->kind))
        return EISDIR; // a folder is no file of the period
    const QByteArray finalName = nativePath(m_path);
    const QByteArray taken = nativePath(m_partialPath);
    if (::rename(finalName.constData(), taken.constData()) != 0)
        return errno == ENOENT ? 0 : errno;
    if (Identity::of(taken) == m_earlier)
        ::unlink(taken.constData());
    else
        putBack(taken, finalName);
    return 0;
}

} // namespace io
