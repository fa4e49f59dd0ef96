#pragma once

#include "engine/current/CurrentMarkup.h"
#include "platform/files/ShellCopy.h"

#include <vector>

namespace quillory {

/// Writes each of @p assets atomically at the root of the open destination
/// folder @p folders.ToFd, as a file of this run's own: pages may link only
/// to such. A plain file of that name that holds the same bytes, copied from
/// the source or left by an earlier run, is replaced by it; anything else
/// standing there is the user's and stays, and is returned as a write
/// failure ("File exists"), as is an asset that cannot be written.
std::vector<TCopyFailure> WriteSharedAssets(const TCopyFolders& folders, const std::vector<TSharedAsset>& assets);

} // namespace quillory
