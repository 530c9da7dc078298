#pragma once

#include "platform/io/Disk.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace testsupport {

/// A disk whose flushes on the way take until the test lets them go (at most
/// ten seconds). The flush threads may outlive the test that started them,
/// so the state they read is static.
struct DiscoLento {
    /// Set once a flush on the way has begun.
    static inline std::atomic<bool> flushLento{false};
    /// Lets every flush under way and to come go on.
    static inline std::atomic<bool> liberaFlush{false};

    /// The disk, its flags cleared.
    static io::Disk disco()
    {
        flushLento = false;
        liberaFlush = false;
        io::Disk disco;
        disco.sync = &flush;
        return disco;
    }

    static int flush(int fd, io::Flush qual)
    {
        if (qual == io::Flush::OnTheWay) {
            flushLento = true;
            for (int i = 0; i < 1000 && !liberaFlush; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ::fsync(fd);
    }
};

} // namespace testsupport
