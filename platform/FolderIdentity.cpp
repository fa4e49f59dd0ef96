/*
 * Compares device and inode numbers after following links; a failed stat of either path gives
 * false.
 */
#include "platform/FolderIdentity.h"

#include <sys/stat.h>

namespace quillory {

bool IsSameFolder(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

} // namespace quillory
