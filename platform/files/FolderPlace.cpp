/*
 * Checks, after an entry was put into a folder, that the folder still stands where it did: its
 * path is opened again beneath the root, and device and inode are compared with those of the held
 * descriptor.
 */
#include "platform/files/FolderPlace.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/OpenBeneath.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace quillory {

namespace {

bool SameObject(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool StandsAt(const TFolderPlace& place, int folderFd)
{
    struct stat held {};
    struct stat there {};
    try {
        const TFileDescriptor found = OpenBeneath(place.RootFd, place.Relative, O_PATH | O_DIRECTORY);
        return ::fstat(folderFd, &held) == 0 && ::fstat(found.get(), &there) == 0 && SameObject(held, there);
    } catch (const std::system_error&) {
        // A path that no longer opens counts as moved away.
        return false;
    }
}

} // namespace

bool OthersMayRename(const struct stat& status)
{
    const uid_t self = ::geteuid();
    // For a folder of the user's own, mode 0755 gives false and 0775 true.
    return (status.st_uid != self && status.st_uid != 0) || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

void ConfirmPlaced(const TFolderPlace& place, int folderFd, const std::string& name, const struct stat& placed)
{
    if (!place.Movable || StandsAt(place, folderFd))
        return;
    struct stat standing {};
    if (::fstatat(folderFd, name.c_str(), &standing, AT_SYMLINK_NOFOLLOW) == 0 && SameObject(standing, placed))
        ::unlinkat(folderFd, name.c_str(), S_ISDIR(placed.st_mode) ? AT_REMOVEDIR : 0);
    throw std::system_error(std::make_error_code(std::errc::no_such_file_or_directory), "place of " + name);
}

} // namespace quillory
