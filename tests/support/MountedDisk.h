#pragma once

#include "tests/support/TempFolder.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillory::testing {

/// A file system of one kind mounted on a temporary folder for as long as the
/// object lives, for runs that write on it: "ext2", "xfs" and "btrfs" on a
/// loop device, "bindfs" (a FUSE passthrough of a folder) and "fat" (FAT
/// through FUSE). It takes the right to mount and the kind's tools from the
/// packages that scripts/setup installs; Trouble() says what was missing.
class MountedDisk {
public:
    explicit MountedDisk(const std::string& kind);
    ~MountedDisk();
    MountedDisk(const MountedDisk&) = delete;
    MountedDisk& operator=(const MountedDisk&) = delete;

    /// Why it is not mounted; empty when it is.
    const std::string& Trouble() const { return trouble_; }
    /// The path of @p relative on the disk.
    std::string operator/(std::string_view relative) const { return mounted_ / relative; }

private:
    bool Run(const std::string& program, const std::vector<std::string>& args);

    TempFolder work_;
    std::filesystem::path mounted_;
    bool fuse_ = false;
    std::string trouble_;
};

} // namespace quillory::testing
