#pragma once

#include "platform/FileDescriptor.h"

#include <sys/types.h>

#include <string>
#include <string_view>

namespace quillory {

/// Opens @p relative, a path beneath the open folder @p rootFd, without
/// following any link on the way, the last name included, and never leaving
/// the folder (".." and absolute paths are refused). An empty @p relative is
/// the folder itself. @p flags and @p mode are open's.
/// Someone who can write into the folder cannot redirect the call elsewhere by
/// swapping a folder for a link: it fails with ELOOP instead.
/// Throws std::system_error with the system's reason.
TFileDescriptor OpenBeneath(int rootFd, std::string_view relative, int flags, mode_t mode = 0);

/// OpenBeneath the way kernels without openat2 need: one name at a time.
/// Throws std::system_error with the system's reason.
TFileDescriptor OpenBeneathStepwise(int rootFd, std::string_view relative, int flags, mode_t mode = 0);

/// Opens the folder that holds @p relative beneath @p rootFd, as OpenBeneath
/// does, for the *at calls on its name.
TFileDescriptor OpenParentBeneath(int rootFd, std::string_view relative);

/// The folder part of @p relative ("" for a name alone), and its last name.
std::string_view ParentOf(std::string_view relative);
std::string_view LastNameOf(std::string_view relative);

} // namespace quillory
