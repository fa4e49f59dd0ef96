#pragma once

#include "platform/files/ShellCopy.h"

#include <string>

namespace quillory::testing {

/// Copies as a run copies, from paths: every entry of the folder of
/// @p fromPattern ("SRC/" and a wildcard, "SRC/*.*" for everything) that
/// matches its wildcard goes with its subtree into @p toFolder, which is made
/// with its parents when missing. A folder that cannot be opened is one
/// error of the result.
TCopyResult CopyFolder(const std::string& fromPattern, const std::string& toFolder, const TCopyObserver& observer = {});

} // namespace quillory::testing
