/*
 * Turns a failed syncfs into an exception, so a plain return means success.
 */
#include "platform/files/FileSystemSync.h"

#include "platform/files/SystemError.h"

#include <unistd.h>

namespace quillory {

void SyncFileSystem(int fd)
{
    if (::syncfs(fd) != 0)
        ThrowSystemError("syncfs");
}

} // namespace quillory
