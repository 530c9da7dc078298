#pragma once

#include "platform/io/Disk.h"

#include <future>
#include <sys/types.h>

namespace io {

/// Sends a file's bytes on their way to the disk while the rest is written,
/// so that the flush before its rename waits for the last few megabytes
/// rather than the whole file. The writeback only moves the bytes to the
/// disk's own cache; emptying that cache takes a flush, whose time grows with
/// the bytes written since the one before, so a flush runs every few steps on
/// a thread of its own. Both are a head start: where the system cannot take
/// them (a network folder), the closing flush does everything.
///
/// Each step waits for the steps before it, so the disk never has more than
/// two steps of the file on their way: pages on their way cannot be called
/// back, and dropping the file (a failure, a signal) waits for them. Two
/// steps are half a second of a slow disk (8 MB/s, a USB stick) and nothing
/// on a local one, which has written a step long before the next is ready.
class Writeback {
public:
    explicit Writeback(std::function<int(int fd, Flush flush)> sync);

    /// The file open on `fd` holds `written` bytes now.
    void wrote(int fd, off_t written);
    /// Waits for the flush under way, if any; returns the first error of any
    /// step or flush so far, or 0. A failed flush must fail the file: the
    /// system reports a lost write to one flush only, and the closing one
    /// could then succeed.
    int finish() noexcept;
    /// Waits for nothing more: a flush under way ends alone on its own
    /// descriptor.
    void abandon() noexcept;

private:
    bool flushRunning();
    void startFlush(int fd);
    void keepError(int error) noexcept;

    std::function<int(int fd, Flush flush)> m_sync;
    off_t m_written = 0;      ///< bytes written so far
    off_t m_writtenBack = 0;  ///< bytes already handed to the disk's writeback
    off_t m_flushed = 0;      ///< bytes written when the last flush began
    std::future<int> m_flush; ///< the flush under way: errno, or 0
    int m_error = 0;          ///< the first error of a finished flush or writeback
};

} // namespace io
