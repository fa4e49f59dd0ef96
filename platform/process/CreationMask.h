#pragma once

#include <sys/types.h>

namespace quillory {

/// The permission bits the process's umask takes from every file and folder
/// it creates; read once, never changed.
mode_t CreationMask();

} // namespace quillory
