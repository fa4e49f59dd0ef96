/*
 * Mounts a tmpfs of the given size over a temporary folder and takes it off again on destruction.
 */
#include "tests/support/SmallDisk.h"

#include <sys/mount.h>
#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace quillory::testing {

SmallDisk::SmallDisk(std::size_t bytes)
{
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH works even while files on the disk are still open.
    if (mounted_)
        ::umount2(folder_.Path().c_str(), MNT_DETACH);
}

bool SmallDisk::WriteEndlessFile(std::string_view relative) const
{
    const std::filesystem::path path = folder_ / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(path).close();
    std::filesystem::resize_file(path, std::numeric_limits<off_t>::max(), error);
    return !error;
}

} // namespace quillory::testing
