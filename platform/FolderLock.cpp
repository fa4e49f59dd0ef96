#include "platform/FolderLock.h"

#include "platform/SystemError.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace quillory {

namespace {

void Lock(int fd, int operation, const std::string& folder)
{
    // flock locks the open folder, not a path: two runs that name one folder
    // in different ways still meet here.
    while (::flock(fd, operation | LOCK_NB) != 0) {
        if (errno != EINTR)
            ThrowSystemError("lock " + folder);
    }
}

} // namespace

TFolderLock::TFolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (!fd_.IsOpen())
        ThrowSystemError("open " + folder);
    Lock(fd_.get(), LOCK_EX, folder);

    // Climbs by "..", not by the path, which could lead elsewhere.
    TFileDescriptor here(::openat(fd_.get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat hereStat {};
    if (!here.IsOpen() || ::fstat(here.get(), &hereStat) != 0)
        return;
    for (;;) {
        TFileDescriptor up(::openat(here.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat upStat {};
        if (!up.IsOpen() || ::fstat(up.get(), &upStat) != 0)
            return;
        if (upStat.st_dev == hereStat.st_dev && upStat.st_ino == hereStat.st_ino)
            return; // the root is its own parent
        TFileDescriptor readable(::openat(up.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (readable.IsOpen()) {
            Lock(readable.get(), LOCK_SH, folder);
            above_.push_back(std::move(readable));
        }
        here = std::move(up);
        hereStat = upStat;
    }
}

} // namespace quillory
