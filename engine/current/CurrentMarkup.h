#pragma once

#include "engine/settings/EffectSettings.h"
#include "engine/current/PageTags.h"
#include "engine/page/ScriptTexts.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// What pages for today's browsers receive: one style element, and one
// script element when an effect needs one, its line breaks written as "\n".
// The effects go to elements by what they are: every link with an href,
// every heading and every picture.

/// The style sheet and script that play the effects that @p settings switch
/// on, with the hover look, the durations, the transitions and the chosen
/// kinds of element put in from the settings; empty when no effect is on.
/// With settings.SharedAssets, a link to the style sheet and a script
/// element that loads the script, both among SharedAssets and reached by
/// @p toRoot.
std::string HeadBlock(const TEffectSettings& settings, const TScriptTexts& scripts, std::string_view toRoot = {});

/// A file at the destination's root that pages link to with SharedAssets.
struct TSharedAsset {
    std::string Name; ///< "quillory-effects-2-", a hash of the text, ".css" or ".js"
    std::string Text;
};

/// The style sheet, and the script when one is needed, that pages converted
/// with @p settings link to with SharedAssets; none with every effect off.
std::vector<TSharedAsset> SharedAssets(const TEffectSettings& settings, const TScriptTexts& scripts);

/// The way from the page @p relative, a path below the destination, up to
/// the destination's root: "../" for each folder level.
std::string PathToRoot(std::string_view relative);

/// Where the head block goes into the page whose tags are @p tags: before
/// its first "</head>"; without one, after its body tag, or after its html
/// tag, or at its end, but before whatever the page leaves unclosed there.
std::size_t HeadBlockPlace(const TPageTags& tags);

/// @p page without the head block, inline or linked, (and the element marks of earlier
/// versions) that an earlier conversion for today's browsers put in, taken
/// only from where a conversion puts them (the head block at its place, a
/// mark right after a tag's name): the page as it was before. Text in
/// scripts, comments, attribute values and the like is never touched.
std::string WithoutCurrentMarkup(std::string_view page);

} // namespace quillory
