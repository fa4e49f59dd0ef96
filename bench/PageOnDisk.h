#pragma once

#include "engine/pipeline/PagePipeline.h"
#include "engine/settings/EffectSettings.h"

#include <string>

namespace quillory::bench {

/// Converts the page at @p from into @p to as a run converts a page: its
/// bytes read whole, converted and written as the run writes them. Returns
/// whether @p from held a web page; when not, nothing is written. Throws
/// std::system_error or EFileError when a file cannot be read or written.
bool ConvertPageFile(
    const TEffectSettings& settings, const TScriptTexts& scripts, const std::string& from, const std::string& to);

} // namespace quillory::bench
