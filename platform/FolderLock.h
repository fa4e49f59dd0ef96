#pragma once

#include "platform/FileDescriptor.h"

#include <string>

namespace quillory {

/// An exclusive advisory lock on a folder itself, so that nothing is left in
/// the folder for it. Held while the object lives, by any process.
class TFolderLock {
public:
    /// Takes the lock on @p folder without waiting. Throws std::system_error;
    /// its code is std::errc::resource_unavailable_try_again when another
    /// holder has the lock.
    explicit TFolderLock(const std::string& folder);

    /// The open folder, for calls that want one.
    int Descriptor() const { return fd_.get(); }

private:
    TFileDescriptor fd_;
};

} // namespace quillory
