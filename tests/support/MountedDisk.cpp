/*
 * Prepares an image or a backing folder, runs the tools of the requested kind and mounts the
 * outcome on "disk". Failures of the tools do not throw: Run notes them in trouble_, and the
 * constructor stops there. The destructor relies on that text to know whether anything is mounted,
 * and on fuse_ to pick the matching unmount tool.
 */
#include "tests/support/MountedDisk.h"

#include "tests/support/RunProgram.h"

#include <unistd.h>

#include <filesystem>

namespace quillory::testing {

namespace {

namespace fs = std::filesystem;

// Large enough for every kind: XFS takes 300 MB at least. The image is sparse.
constexpr auto kImageSize = "320M";

} // namespace

bool MountedDisk::Run(const std::string& program, const std::vector<std::string>& args)
{
    if (!fs::exists(program)) {
        trouble_ = program + " is not installed";
        return false;
    }
    const ProgramResult result = RunProgram(program, args);
    if (result.ExitCode != 0)
        trouble_ = program + " failed: " + result.Err;
    return result.ExitCode == 0;
}

MountedDisk::MountedDisk(const std::string& kind) : mounted_(work_.Path() / "disk")
{
    if (::geteuid() != 0) {
        trouble_ = "only root may mount a disk here";
        return;
    }
    fs::create_directories(mounted_);
    const std::string image = work_ / "disk.img";
    if (kind == "bindfs") {
        fs::create_directories(work_.Path() / "backing");
        fuse_ = Run("/usr/bin/bindfs", {work_ / "backing", mounted_});
        return;
    }
    if (!Run("/usr/bin/truncate", {"-s", kImageSize, image}))
        return;
    if (kind == "fat") {
        // The && keeps an image that failed to format from being mounted, and fuse_ turns true
        // only when both steps worked.
        fuse_ = Run("/usr/sbin/mkfs.vfat", {image}) && Run("/usr/bin/fusefat", {"-o", "rw+", image, mounted_});
        return;
    }
    const std::string mkfs = "/usr/sbin/mkfs." + kind;
    if (Run(mkfs, {"-q", image}))
        Run("/usr/bin/mount", {"-o", "loop", image, mounted_});
}

// This body runs before work_ is destroyed, so the disk is unmounted before the temporary tree is
// removed.
MountedDisk::~MountedDisk()
{
    if (!trouble_.empty())
        return;
    if (fuse_)
        RunProgram("/usr/bin/fusermount", {"-u", mounted_});
    else
        RunProgram("/usr/bin/umount", {mounted_});
}

} // namespace quillory::testing
