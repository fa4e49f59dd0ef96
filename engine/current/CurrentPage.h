#pragma once

#include "engine/page/PageInHand.h"
#include "engine/page/ScriptTexts.h"
#include "engine/settings/EffectSettings.h"

#include <string>

namespace quillory {

/// Converts the page @p bytes for today's browsers in place: the page keeps
/// every byte and line break and only receives, when an effect is on, one
/// style element and one script element before its "</head>" (or after its
/// body or html tag), which give the effects to every link, heading and
/// picture by what they are; with settings.SharedAssets, a link and a script
/// element that load them from the destination's root, inHand.ToRoot away,
/// instead. What an earlier such conversion inserted is taken out first, so converting again with the same settings
/// changes nothing. Returns whether @p bytes hold a web page; when not, they stay as they are.
bool ConvertCurrentPage(
    const TEffectSettings& settings, const TPageInHand& inHand, std::string& bytes, const TScriptTexts& scripts);

} // namespace quillory
