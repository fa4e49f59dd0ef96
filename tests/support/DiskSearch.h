#pragma once

#include "platform/files/DirectorySearch.h"

#include <string>
#include <vector>

namespace quillory::testing {

/// The entries of a folder on the disk whose names match a wildcard, as the
/// Windows directory search lists them: what a run's own search of the tree
/// it copied must find. @p pathPattern is a folder, "/" and a pattern;
/// entries are kept as SearchFinds keeps them, links are looked through for
/// their attributes but marked faReparsePoint, and they come sorted by name.
/// A folder that cannot be read yields nothing.
std::vector<TSearchRec> SearchDisk(const std::string& pathPattern, int attrMask);

} // namespace quillory::testing
