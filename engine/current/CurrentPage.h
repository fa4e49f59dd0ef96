#pragma once

#include "engine/page/PageInHand.h"
#include "engine/page/ScriptTexts.h"
#include "engine/settings/EffectSettings.h"

#include <cstddef>
#include <string>

namespace quillory {

/// A text that goes into a page's bytes, and where.
struct TInsertion {
    std::size_t At = 0; ///< 0-based, into the bytes as they are
    std::string Text;
};

/// Converts the page @p bytes for today's browsers: the page keeps every
/// byte and line break and only receives, when an effect is on, one style
/// element and one script element before its "</head>" (or after its body
/// or html tag), which give the effects to every link, heading and picture
/// by what they are; with settings.SharedAssets, a link and a script element
/// that load them from the destination's root, inHand.ToRoot away, instead.
/// What an earlier such conversion inserted is taken out of @p bytes first,
/// in place, so converting again with the same settings changes nothing.
/// What is received is set in @p insertion rather than put into @p bytes,
/// which a long page would then be copied for; its text is empty when no
/// effect is on. Returns whether @p bytes hold a web page; when not, they
/// stay as they are.
bool ConvertCurrentPage(const TEffectSettings& settings, const TPageInHand& inHand, std::string& bytes,
    TInsertion& insertion, const TScriptTexts& scripts);

} // namespace quillory
