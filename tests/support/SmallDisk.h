#pragma once

#include "tests/support/TempFolder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillory::testing {

/// A small memory file system mounted on a temporary folder, for runs that
/// fill their disk; unmounted when the object goes. Mounting needs the right
/// to mount (root, as CI runs); Mounted() says whether it worked.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    /// Writes @p relative, creating its folders, as a file of the greatest
    /// length a file can have, more than a string can hold once a byte is
    /// added; it takes no room on the disk. Whether it worked.
    bool WriteEndlessFile(std::string_view relative) const;
    /// The path of @p relative on the disk.
    std::string operator/(std::string_view relative) const { return folder_ / relative; }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

} // namespace quillory::testing
