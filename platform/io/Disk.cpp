/*
 * These are the system calls behind Disk's defaults, each returning the system's result with errno
 * unchanged.
 */
#include "platform/io/Disk.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace io {

ssize_t systemWrite(int fd, const void *data, size_t size)
{
    return ::write(fd, data, size);
}

int systemSync(int fd, Flush flush)
{
    // Only the on-the-way flush uses fdatasync, while File and Folder both use fsync.
    return flush == Flush::OnTheWay ? ::fdatasync(fd) : ::fsync(fd);
}

int systemRename(const char *from, const char *to, unsigned flags)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, flags);
}

bool noSuchFlush(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ESPIPE;
}

} // namespace io
