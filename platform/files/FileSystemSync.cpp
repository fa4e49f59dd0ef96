#include "platform/FileSystemSync.h"

#include "platform/SystemError.h"

#include <unistd.h>

namespace quillory {

void SyncFileSystem(int fd)
{
    if (::syncfs(fd) != 0)
        ThrowSystemError("syncfs");
}

} // namespace quillory
