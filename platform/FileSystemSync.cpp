/*
 * Flushes the whole file system that holds fd, throwing errno's code on failure.
 */
#include "platform/FileSystemSync.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quillory {

void SyncFileSystem(int fd)
{
    if (::syncfs(fd) != 0)
        throw std::system_error(errno, std::generic_category(), "syncfs");
}

} // namespace quillory
