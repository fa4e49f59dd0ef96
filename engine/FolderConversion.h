#pragma once

#include "engine/EffectSettings.h"
#include "engine/ScriptTexts.h"
#include "platform/ShellCopy.h"

#include <cstddef>
#include <functional>
#include <string>

namespace quillory {

/// What a walk asks of its caller as it goes.
struct TWalkObserver {
    /// Whether the page at a path is one to convert; every page when empty.
    std::function<bool(const std::string& path)> Includes;
    /// Called with a page's path just before it is converted; returning false
    /// stops the walk before that page.
    std::function<bool(const std::string& path)> OnPage;
    /// Called when a page has been converted and written back.
    std::function<void(const std::string& path)> OnWritten;
};

/// How a walk ended.
struct TWalkResult {
    std::size_t PagesWritten = 0;
    bool Cancelled = false;
};

/// Copies the contents of settings.SourceDir, with their subtrees, into
/// settings.DestDir, reporting progress and errors to @p observer.
TCopyResult CopySourceFolder(const TEffectSettings& settings, const TCopyObserver& observer = {});

/// Converts every page ("*.htm*") of @p folder and, depth first, of its plain
/// subfolders, writing each web page back in place. Sets settings.DestDir and
/// settings.FileName for every page. A link that leads to no regular file is
/// no page and stays as it is.
/// Throws EFileError when a page cannot be read, converted or written; pages
/// written before stay converted, the page itself and all after it as they
/// were.
TWalkResult ConvertFolder(TEffectSettings& settings, const std::string& folder, const TScriptTexts& scripts,
    const TWalkObserver& observer = {});

} // namespace quillory
