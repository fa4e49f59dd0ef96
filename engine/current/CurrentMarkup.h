#pragma once

#include "engine/settings/EffectSettings.h"
#include "engine/current/PageTags.h"
#include "engine/page/ScriptTexts.h"

#include <string>
#include <string_view>

namespace quillory {

// What pages for today's browsers receive: one style element, and one
// script element when an effect needs one, its line breaks written as "\n".
// The effects go to elements by what they are: every link with an href,
// every heading and every picture.

/// The style sheet and script that play the effects that @p settings switch
/// on, with the hover look, the durations, the transitions and the chosen
/// kinds of element put in from the settings; empty when no effect is on.
std::string HeadBlock(const TEffectSettings& settings, const TScriptTexts& scripts);

/// Where the head block goes into @p page, whose tags are @p tags: before
/// its first "</head>"; without one, after its body tag, or after its html
/// tag, or at its end.
std::size_t HeadBlockPlace(std::string_view page, const std::vector<TPageTag>& tags);

/// @p page without the head block (and the element marks of earlier
/// versions) that an earlier conversion for today's browsers put in, taken
/// only from where a conversion puts them (the head block at its place, a
/// mark right after a tag's name): the page as it was before. Text in
/// scripts, comments, attribute values and the like is never touched.
std::string WithoutCurrentMarkup(std::string_view page);

} // namespace quillory
