#pragma once

#include "platform/FileDescriptor.h"

#include <string>
#include <vector>

namespace quillory {

/// An exclusive advisory lock on a folder itself, and a shared one on each
/// folder above it, so that nothing is left in the folder for it and no two
/// holders have folders of which one lies inside the other. Held while the
/// object lives, by any process.
class TFolderLock {
public:
    /// Takes the locks on @p folder and the folders above it without waiting.
    /// Throws std::system_error; its code is
    /// std::errc::resource_unavailable_try_again when another holder has the
    /// folder, one above it or one below it. A folder above that cannot be
    /// opened for reading goes without its lock.
    explicit TFolderLock(const std::string& folder);

    /// The open folder, for calls that want one.
    int Descriptor() const { return fd_.get(); }

private:
    TFileDescriptor fd_;
    std::vector<TFileDescriptor> above_;
};

} // namespace quillory
