#pragma once

#include "engine/ie4/DocLines.h"
#include "engine/page/PageInHand.h"
#include "engine/settings/EffectSettings.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillory {

/// The 0-based positions of @p line (a joined body line) just after the tag
/// name ("<a" or "<font") of each link that the hover rule chooses, in line
/// order: the line is cut after every "/a>", and in each piece the "<a" of an
/// "<a href" (or the "<font" that follows it) is chosen, twice over, unless
/// "onmouseover" or "<IMG SRC" first occurs after it. A font tag chosen both
/// times is listed twice.
std::vector<std::size_t> LinkHoverPoints(std::string_view line);

/// Gives the links of the joined body line (the line after
/// page.BodyLine) that LinkHoverPoints chooses the mouse-over and
/// mouse-out attributes that switch their style class to "over" and back.
/// Does nothing when no line follows the body line.
void AddLinkHover(const TPageInHand& page, DocLines& lines);

/// Inserts the style block that defines the class "over" from the hover
/// settings directly after the first "</head>" of the page, if any.
void AddHoverStyle(const TEffectSettings& settings, DocLines& lines);

} // namespace quillory
