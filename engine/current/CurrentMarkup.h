#pragma once

#include "engine/page/ScriptTexts.h"
#include "engine/settings/EffectSettings.h"

#include <string>
#include <string_view>
#include <utility>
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

/// Where the head block goes into @p page: before its first "</head>";
/// without one, after its body tag, or after its html tag, or at its end,
/// but before whatever the page leaves unclosed there.
std::size_t HeadBlockPlace(std::string_view page);

/// What an earlier conversion for today's browsers put into a page: the
/// head block, inline or linked, (and the element marks of earlier
/// versions) taken only from where a conversion puts them (the head block
/// at its place, a mark right after a tag's name). Text in scripts,
/// comments, attribute values and the like is never among them.
struct TCurrentMarkup {
    /// The byte ranges that hold it, in order.
    std::vector<std::pair<std::size_t, std::size_t>> Cuts;
    /// HeadBlockPlace of the page as it is, with them.
    std::size_t Place = 0;
};

/// Reads @p page once for what WithoutCurrentMarkup takes out of it and for
/// its HeadBlockPlace, never holding all its tags at once.
TCurrentMarkup FindCurrentMarkup(std::string_view page);

/// Takes the ascending, separate byte ranges @p cuts out of @p page in place.
void CutOut(std::string& page, const std::vector<std::pair<std::size_t, std::size_t>>& cuts);

/// @p page without what an earlier conversion for today's browsers put in
/// (see TCurrentMarkup): the page as it was before.
std::string WithoutCurrentMarkup(std::string_view page);

} // namespace quillory
