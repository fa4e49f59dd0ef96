#include "tests/support/SmallDisk.h"

#include <sys/mount.h>

namespace quillory::testing {

SmallDisk::SmallDisk(std::size_t bytes)
{
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(folder_.Path().c_str(), MNT_DETACH);
}

} // namespace quillory::testing
