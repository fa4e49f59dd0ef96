#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quillory {

/// What an entry of a folder is, as far as a copy cares.
enum class TEntryKind { Folder, File, Link, Other };

/// One entry of a folder.
struct TFolderEntry {
    std::string Name;
    TEntryKind Kind = TEntryKind::Other;
};

/// A folder's identity and entries.
struct TFolderContents {
    dev_t Device = 0;
    ino_t Inode = 0;
    /// Every entry but "." and "..", sorted by name.
    std::vector<TFolderEntry> Entries;
};

/// Reads the open folder @p folderFd (opened for reading). Costs one stat
/// for the folder itself and none for entries whose kind the file system
/// reports with their names. Throws std::system_error with the system's
/// reason.
TFolderContents ReadFolder(int folderFd);

/// Reads the folder at @p path. Costs one stat for the folder itself and none
/// for entries whose kind the file system reports with their names. With
/// @p followLink false a link standing at @p path is refused.
/// Throws std::system_error with the system's reason.
TFolderContents ReadFolder(const std::string& path, bool followLink);

} // namespace quillory
