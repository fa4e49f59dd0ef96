#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

namespace quillory {

TFolderLock::TFolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (!fd_.IsOpen())
        throw std::system_error(errno, std::generic_category(), "open " + folder);
    // flock locks the open folder, not a path: two runs that name one folder
    // in different ways still meet here.
    while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "lock " + folder);
    }
}

} // namespace quillory
