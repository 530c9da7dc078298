#include "platform/io/Writeback.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace io {

namespace {

constexpr off_t writebackStep = 2 * 1024 * 1024;
constexpr off_t flushStep = 32 * 1024 * 1024;

} // namespace

Writeback::Writeback(std::function<int(int fd, Flush flush)> sync) : m_sync(std::move(sync)) {}

void Writeback::wrote(int fd, off_t written)
{
    m_written = written;
    if (m_written - m_writtenBack >= writebackStep) {
        ::sync_file_range(fd, m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
        // A wait reports a lost write once, as a flush does: it must fail the file.
        if (m_writtenBack > 0
            && ::sync_file_range(fd, 0, m_writtenBack,
                                 SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
                   != 0
            && !noSuchFlush(errno))
            keepError(errno);
        m_writtenBack = m_written;
    }
    if (m_written - m_flushed >= flushStep && !flushRunning())
        startFlush(fd);
}

bool Writeback::flushRunning()
{
    if (!m_flush.valid())
        return false;
    if (m_flush.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return true;
    finish();
    return false;
}

void Writeback::startFlush(int fd)
{
    m_flushed = m_written;
    // The thread flushes a descriptor of its own and is not joined: a
    // dropped file lets it finish alone, and a commit waits for its result.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return;
    try {
        std::promise<int> done;
        std::future<int> flush = done.get_future();
        std::thread([own, sync = m_sync, done = std::move(done)]() mutable {
            const int error = sync(own, Flush::OnTheWay) == 0 ? 0 : errno;
            ::close(own);
            done.set_value(error);
        }).detach();
        m_flush = std::move(flush);
    } catch (...) {
        // No thread to spare: the next step tries again, and the closing
        // flush covers whatever no earlier one did.
        ::close(own);
    }
}

int Writeback::finish() noexcept
{
    if (m_flush.valid())
        keepError(m_flush.get());
    return m_error;
}

void Writeback::abandon() noexcept
{
    m_flush = {};
}

void Writeback::keepError(int error) noexcept
{
    if (m_error == 0)
        m_error = error;
}

} // namespace io
