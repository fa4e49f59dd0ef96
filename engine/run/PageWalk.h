#pragma once

#include "platform/files/DirectorySearch.h"

#include <functional>
#include <string>
#include <vector>

namespace quillory {

/// A folder search as TCopiedTree::Search makes it; the walk sees a tree
/// through one.
using TFolderSearch = std::function<std::vector<TSearchRec>(const std::string& pathPattern, int attrMask)>;

/// Visits the pages of a tree, as the walk finds them: the pages
/// (kPagePattern) of @p folder by name, then depth first its plain subfolders
/// (attribute exactly faDirectory) by name. A folder named like a page, and a
/// link, are no pages. @p visit gets the
/// page's folder (with a trailing "/") and name, and returns false to stop
/// the walk. Returns false when it was stopped.
bool WalkPages(const std::string& folder, const TFolderSearch& search,
    const std::function<bool(const std::string& dir, const std::string& name)>& visit);

} // namespace quillory
