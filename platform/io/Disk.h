#pragma once

#include <functional>
#include <sys/types.h>

namespace io {

/// The flushes a file goes through: while the rest is written, on a thread
/// of its own (::fdatasync); before the rename that puts it in place
/// (::fsync); and of its folder after that rename (::fsync of the folder).
enum class Flush { OnTheWay, File, Folder };

ssize_t systemWrite(int fd, const void *data, size_t size);
int systemSync(int fd, Flush flush);
int systemRename(const char *from, const char *to, unsigned flags);

/// The calls by which a file's bytes and names reach the disk, each
/// returning as the system's does (-1 with errno on failure). The system's
/// own unless the caller passes others: tests pass failing or slow ones, or
/// ones that let another writer in between two steps.
struct Disk {
    /// Writes bytes to a descriptor (::write).
    std::function<ssize_t(int fd, const void *data, size_t size)> write = systemWrite;
    /// Makes one of the flushes. A flush on the way runs on a thread of its
    /// own, which keeps a copy of this call and may outlive the file.
    std::function<int(int fd, Flush flush)> sync = systemSync;
    /// Renames in one step (::renameat2): `flags` is 0 or RENAME_NOREPLACE.
    std::function<int(const char *from, const char *to, unsigned flags)> rename = systemRename;
};

/// Errors by which a file system says it has no such flush: nothing to wait for.
bool noSuchFlush(int error);

} // namespace io
