#pragma once

namespace quillory {

/// Writes everything the file system that holds the open file or folder
/// @p fd has in memory to its disk, and waits for it. Throws
/// std::system_error with the system's reason when a write failed.
void SyncFileSystem(int fd);

} // namespace quillory
