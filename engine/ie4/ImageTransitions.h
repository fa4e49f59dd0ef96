#pragma once

#include "engine/ie4/DocLines.h"
#include "engine/page/PageInHand.h"
#include "engine/settings/EffectSettings.h"

#include <string>
#include <vector>

namespace quillory {

/// Numbers the images of the joined body line (the line after
/// page.BodyLine): every tag that begins with "<img src" gets the id
/// picstransN and a hidden revealTrans style. Then writes the script that
/// reveals them after the body text: the body text up to its first "</html>"
/// followed by the script opening, the function head, the lines of
/// @p browserCheck, and one line with the start statements, the script
/// closing and the "</html>" part. With no line after the body line the body
/// text is empty. Leaves page.BodyLine at the last line inserted. Does
/// nothing when page.BodyLine names no line of @p lines.
void AddImageTransitions(
    const TEffectSettings& settings, TPageInHand& page, DocLines& lines, const std::vector<std::string>& browserCheck);

} // namespace quillory
