#include "platform/io/AtomicFile.h"

#include "platform/io/IoError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace io {

namespace {

AtomicFile::WriteFunction writeFunction = &::write;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

void AtomicFile::setWriteFunction(WriteFunction function)
{
    writeFunction = function ? function : &::write;
}

AtomicFile::AtomicFile(const QString &path) : m_path(path)
{
    m_fd = ::open(nativePath(partialPath()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0)
        throw IoError(QStringLiteral("criar"), m_path, errno);
}

AtomicFile::~AtomicFile()
{
    discard();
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
}

void AtomicFile::commit()
{
    // The bytes reach the disk before the name does: after a crash the final
    // name holds the old file or the whole new one.
    if (::fsync(m_fd) != 0) {
        const int error = errno;
        discard();
        throw IoError(QStringLiteral("gravar"), m_path, error);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(nativePath(partialPath()).constData());
        throw IoError(QStringLiteral("fechar"), m_path, error);
    }
    if (::rename(nativePath(partialPath()).constData(), nativePath(m_path).constData()) != 0) {
        const int error = errno;
        ::unlink(nativePath(partialPath()).constData());
        throw IoError(QStringLiteral("renomear"), m_path, error);
    }
}

void AtomicFile::discard() noexcept
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(nativePath(partialPath()).constData());
}

QStringList AtomicFile::removeLeftovers(const QString &folder)
{
    const QDir dir(folder);
    QStringList removed;
    for (const QString &name : dir.entryList({QLatin1Char('*') + partialSuffix}, QDir::Files | QDir::Hidden))
        if (QFile::remove(dir.filePath(name)))
            removed << name;
    return removed;
}

} // namespace io
