/*
 * Compares folders by the device and inode that stat reports, so spelling and links make no
 * difference; the walk up the parents rests on the same comparison.
 */
#include "platform/files/FolderIdentity.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace quillory {

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsSameFolder(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

bool HoldsFolder(const std::string& folder, const std::string& inner)
{
    std::error_code error;
    // The inner folder may not exist yet: the part that does is resolved, the rest is kept, and
    // missing levels match nothing on the way up.
    std::filesystem::path path = std::filesystem::weakly_canonical(inner, error);
    if (error)
        return false;
    for (;;) {
        if (IsSameFolder(path.string(), folder))
            return true;
        // The parent of "/" is "/" again, so without this stop the loop would not end.
        if (!path.has_relative_path())
            return false;
        path = path.parent_path();
    }
}

} // namespace quillory
