#pragma once

#include "engine/EffectSettings.h"
#include "engine/ScriptTexts.h"

#include <string>

namespace quillory {

/// Converts the page @p bytes for today's browsers in place: the page keeps
/// every byte and line break and only receives insertions. The same links,
/// images and headings as for Internet Explorer 4 are chosen (searched in a
/// view with the lines after the body line joined, as those passes search),
/// but marks go only right after the names of tags that the browser reads
/// as tags. Chosen elements get data-quillory marks; the page gets one style
/// and one script element before its "</head>" (or after its body or html
/// tag) when an effect is on. What an earlier such conversion inserted is
/// taken out first, so converting again with the same settings changes
/// nothing. Sets settings.BodyLine and settings.AnimInserted. Returns whether
/// @p bytes hold a web page; when not, they stay as they are.
bool ConvertCurrentPage(TEffectSettings& settings, std::string& bytes, const TScriptTexts& scripts);

} // namespace quillory
