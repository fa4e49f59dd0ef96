#pragma once

#include "platform/files/FileDescriptor.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

namespace quillory {

/// Opens @p relative, a path beneath the open folder @p rootFd, without
/// following any link on the way, the last name included, and never leaving
/// the folder (".." and absolute paths are refused). An empty @p relative is
/// the folder itself. @p flags and @p mode are open's.
/// Someone who can write into the folder cannot redirect the call elsewhere by
/// swapping a folder for a link: it fails with ELOOP instead. Where openat2
/// does not answer (an old kernel, a sandbox that refuses it), every call
/// goes name by name, with the same guarantees.
/// Throws std::system_error with the system's reason.
TFileDescriptor OpenBeneath(int rootFd, std::string_view relative, int flags, mode_t mode = 0);

/// OpenBeneath the way it goes without openat2: one name at a time.
/// Throws std::system_error with the system's reason.
TFileDescriptor OpenBeneathStepwise(int rootFd, std::string_view relative, int flags, mode_t mode = 0);

/// Opens the regular file @p relative beneath @p rootFd for reading, as
/// OpenBeneath does, and fills @p status with what fstat tells of it. Never
/// blocks on a FIFO that stands where a file was expected. Throws
/// std::system_error with the system's reason, ENOTSUP for anything but a
/// regular file.
TFileDescriptor OpenRegularBeneath(int rootFd, std::string_view relative, struct stat& status);

/// Opens the folder that holds @p relative beneath @p rootFd, as OpenBeneath
/// does, for the *at calls on its name.
TFileDescriptor OpenParentBeneath(int rootFd, std::string_view relative);

} // namespace quillory
