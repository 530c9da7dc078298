/*
 * Drives one writer through its partial file: the members build the partial file, record the
 * earlier file and set up writeback in declaration order, and the constructor then sweeps stale
 * partial files. write feeds the bytes and their running total to Writeback, and commit hands
 * everything to commitPartial. Once the partial file is closed or dropped, discard and withdraw do
 * nothing, so the destructor can always call discard.
 */
#include "platform/io/AtomicFile.h"

#include "platform/io/Commit.h"
#include "platform/io/IoError.h"
#include "platform/io/LeftoverSweep.h"

#include <cerrno>

namespace io {

AtomicFile::AtomicFile(const QString &path, Disk disk)
    : m_path(path), m_disk(std::move(disk)), m_partial(path), m_earlier(path), m_writeback(m_disk.sync)
{
    // This writer's own path is passed so that the sweep never tests the file this writer has just
    // locked.
    removeStaleLeftovers(m_path, m_partial.path());
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::write(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // A short write leaves the rest for the next pass: if 5 MB are asked and 3 MB taken, the loop
    // writes the remaining 2 MB.
    while (left > 0) {
        const ssize_t written = m_disk.write(m_partial.fd(), data, size_t(left));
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
    // The total counts every write call, and Writeback uses it as the file's end offset.
    m_written += bytes.size();
    m_writeback.wrote(m_partial.fd(), m_written);
}

void AtomicFile::commit()
{
    try {
        commitPartial(m_partial, m_writeback, m_path, m_disk);
    } catch (...) {
        discard(); // nothing when the file is in place already
        throw;
    }
}

void AtomicFile::discard() noexcept
{
    if (!m_partial.isOpen())
        return;
    m_partial.drop();
    m_writeback.abandon();
}

void AtomicFile::withdraw()
{
    // After commit the partial file is closed, so withdrawing a committed file removes nothing.
    if (!m_partial.isOpen())
        return;
    discard();
    m_earlier.remove(m_disk);
}

} // namespace io
