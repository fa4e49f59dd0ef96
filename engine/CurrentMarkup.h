#pragma once

#include "engine/EffectSettings.h"
#include "engine/PageTags.h"
#include "engine/ScriptTexts.h"

#include <string>
#include <string_view>

namespace quillory {

// What pages for today's browsers receive. Element marks go directly after a
// tag's name and begin with a blank; the head block is one style element and
// one script element, its line breaks written as "\n".

/// The mark of a link (or its font tag) that takes the hover style.
inline constexpr std::string_view kHoverMark = " data-quillory-hover";

/// The mark of an image that is revealed by settings.OtherTrans.
std::string RevealMark(const TEffectSettings& settings);

/// The mark of a heading or image that moves by settings.Animation.
std::string AnimateMark(const TEffectSettings& settings);

/// The style sheet and script that play the effects that @p settings switch
/// on, with the hover look, the image duration and the page transitions put
/// in from the settings.
std::string HeadBlock(const TEffectSettings& settings, const TScriptTexts& scripts);

/// Where the head block goes into @p page, whose tags are @p tags: before
/// its first "</head>"; without one, after its body tag, or after its html
/// tag, or at its end.
std::size_t HeadBlockPlace(std::string_view page, const std::vector<TPageTag>& tags);

/// @p page without the marks and the head block that an earlier conversion
/// for today's browsers put in, taken only from where a conversion puts
/// them (a head block at its place, a mark right after a tag's name): the
/// page as it was before. Text in scripts, comments, attribute values and
/// the like is never touched.
std::string WithoutCurrentMarkup(std::string_view page);

} // namespace quillory
