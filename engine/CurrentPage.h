#pragma once

#include "engine/DocLines.h"
#include "engine/EffectSettings.h"
#include "engine/ScriptTexts.h"

namespace quillory {

/// Converts a web page for today's browsers: the page keeps every byte and
/// line break and only receives insertions. The same links, images and
/// headings as for Internet Explorer 4 are chosen (searched in a view with
/// the lines after the body line joined, as those passes search), but
/// nothing goes into comments or raw text. Chosen elements get data-quillory
/// marks; the page gets one style and one script element before its
/// "</head>" (or after its body or html tag) when an effect is on. What an
/// earlier such conversion inserted is taken out first, so converting again
/// with the same settings changes nothing. Sets settings.BodyLine and
/// settings.AnimInserted. Returns whether @p lines hold a web page.
bool ConvertCurrentPageLines(TEffectSettings& settings, DocLines& lines, const TScriptTexts& scripts);

} // namespace quillory
