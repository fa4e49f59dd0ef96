#pragma once

#include "engine/settings/EffectSettings.h"
#include "engine/page/ScriptTexts.h"
#include "platform/DirectorySearch.h"
#include "platform/ShellCopy.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillory {

/// What a walk asks of its caller as it goes.
struct TWalkObserver {
    /// Called with a page's path just before it is converted; returning false
    /// stops the walk before that page.
    std::function<bool(const std::string& path)> OnPage;
};

/// How a walk ended.
struct TWalkResult {
    std::size_t PagesWritten = 0;
    bool Cancelled = false;
};

/// A folder search as FindEntries makes it; the walk sees a tree through one.
using TFolderSearch = std::function<std::vector<TSearchRec>(const std::string& pathPattern, int attrMask)>;

/// Visits the pages of a tree, as the walk finds them: the pages
/// ("*.htm*") of @p folder by name, then depth first its plain subfolders
/// (attribute exactly faDirectory) by name. A folder named like a page, and a
/// link, are no pages. @p visit gets the
/// page's folder (with a trailing "/") and name, and returns false to stop
/// the walk. Returns false when it was stopped.
bool WalkPages(const std::string& folder, const TFolderSearch& search,
    const std::function<bool(const std::string& dir, const std::string& name)>& visit);

/// Copies the contents of settings.SourceDir, with their subtrees, into
/// settings.DestDir, reporting progress and errors to @p observer.
TCopyResult CopySourceFolder(const TEffectSettings& settings, const TCopyObserver& observer = {});

/// Converts every page that WalkPages finds on the disk under @p folder,
/// writing each web page back in place. Sets settings.DestDir and
/// settings.FileName for every page.
/// Throws EFileError when a page cannot be read, converted or written; pages
/// written before stay converted, the page itself and all after it as they
/// were.
TWalkResult ConvertFolder(TEffectSettings& settings, const std::string& folder, const TScriptTexts& scripts,
    const TWalkObserver& observer = {});

} // namespace quillory
