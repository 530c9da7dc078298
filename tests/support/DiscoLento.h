#pragma once

#include "platform/io/AtomicFile.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace testsupport {

/// A disk whose flushes on the way take until the test lets them go (at most
/// ten seconds): put in place with `io::AtomicFile::setSyncFunction`.
struct DiscoLento {
    /// Set once a flush on the way has begun.
    static inline std::atomic<bool> flushLento{false};
    /// Lets every flush under way and to come go on.
    static inline std::atomic<bool> liberaFlush{false};

    static void prepara()
    {
        flushLento = false;
        liberaFlush = false;
        io::AtomicFile::setSyncFunction(&flush);
    }

    static int flush(int fd, io::AtomicFile::Flush qual)
    {
        if (qual == io::AtomicFile::Flush::OnTheWay) {
            flushLento = true;
            for (int i = 0; i < 1000 && !liberaFlush; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ::fsync(fd);
    }
};

} // namespace testsupport
