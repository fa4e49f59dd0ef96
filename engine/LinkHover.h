#pragma once

#include "engine/DocLines.h"
#include "engine/EffectSettings.h"

namespace quillory {

/// Gives the links of the joined body line (the line after
/// settings.BodyLine) the mouse-over and mouse-out attributes that switch
/// their style class to "over" and back: the line is cut after every "/a>",
/// and in each piece the "<a" of an "<a href" (or the "<font" that follows
/// it) takes the attributes, twice over, unless "onmouseover" or "<IMG SRC"
/// first occurs after it. Does nothing when no line follows the body line.
void AddLinkHover(TEffectSettings& settings, DocLines& lines);

/// Inserts the style block that defines the class "over" from the hover
/// settings directly after the first "</head>" of the page, if any.
void AddHoverStyle(TEffectSettings& settings, DocLines& lines);

} // namespace quillory
