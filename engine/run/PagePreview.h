#pragma once

#include "engine/page/ScriptTexts.h"
#include "engine/settings/EffectSettings.h"

#include <string>

namespace quillory {

/// Converts the page at @p page for today's browsers with the effects of
/// @p settings into the folder @p folder, under the page's own name, and
/// returns the path of that copy. The copy alone gains a base element that
/// points at the page's folder, so its pictures, style sheets and links
/// still reach the source. Throws std::system_error with the system's reason
/// when the page cannot be read or the copy written, and std::runtime_error
/// when the page is no web page.
std::string WritePreview(
    const TEffectSettings& settings, const TScriptTexts& scripts, const std::string& page, const std::string& folder);

/// "file://" and @p folder, an absolute path, with a trailing "/", every
/// byte but letters, digits, "/", "-", ".", "_" and "~" percent-encoded.
std::string FolderAddress(const std::string& folder);

} // namespace quillory
