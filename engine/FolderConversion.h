#pragma once

#include "engine/EffectSettings.h"
#include "engine/ScriptTexts.h"
#include "platform/ShellCopy.h"

#include <cstddef>
#include <functional>
#include <string>

namespace quillory {

/// Called with a page's path just before it is converted.
using TPageObserver = std::function<void(const std::string& path)>;

/// Copies the contents of settings.SourceDir, with their subtrees, into
/// settings.DestDir, reporting progress and errors to @p observer.
TCopyResult CopySourceFolder(const TEffectSettings& settings, const TCopyObserver& observer = {});

/// Converts every page ("*.htm*") of @p folder and, depth first, of its plain
/// subfolders, writing each web page back in place. Sets settings.DestDir and
/// settings.FileName for every page. Returns the number of pages written.
/// Throws EFileError when a page cannot be read or written; pages written
/// before stay converted.
std::size_t ConvertFolder(TEffectSettings& settings, const std::string& folder, const TScriptTexts& scripts,
    const TPageObserver& observer = {});

} // namespace quillory
