#pragma once

#include "engine/current/CurrentMarkup.h"
#include "platform/ShellCopy.h"

#include <vector>

namespace quillory {

/// Writes each of @p assets atomically at the root of the open destination
/// folder @p folders.ToFd. A file of that name that stands there already,
/// copied from the source or left by an earlier run, is never replaced: one
/// that holds the same bytes is the asset already, anything else is the
/// user's and is returned as a write failure ("File exists"), as is an asset
/// that cannot be written.
std::vector<TCopyFailure> WriteSharedAssets(const TCopyFolders& folders, const std::vector<TSharedAsset>& assets);

} // namespace quillory
