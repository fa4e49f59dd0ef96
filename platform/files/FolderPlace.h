#pragma once

#include <sys/stat.h>

#include <string>

namespace quillory {

/// Where a folder that files are put into stands beneath an open root
/// folder, for the files to be taken out again should somebody else move
/// the folder away meanwhile: a descriptor held on a folder follows it
/// wherever it goes.
struct TFolderPlace {
    int RootFd = -1;
    /// The folder's path beneath the root; empty for the root itself.
    std::string Relative;
    /// Whether anybody but this process's user and root could move the
    /// folder away: only then is its place checked.
    bool Movable = false;
};

/// Whether a user other than this process's and root may rename what a
/// folder of @p status holds: it is another user's, or others may write it.
bool OthersMayRename(const struct stat& status);

/// Confirms that the open folder @p folderFd still stands at @p place after
/// the entry @p name was put into it. When it does not, takes that entry,
/// the object @p placed, out again (never anything else put there since)
/// and throws std::system_error ENOENT: the place is gone.
void ConfirmPlaced(const TFolderPlace& place, int folderFd, const std::string& name, const struct stat& placed);

} // namespace quillory
