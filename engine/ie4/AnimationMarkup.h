#pragma once

#include "engine/ie4/DocLines.h"
#include "engine/page/PageInHand.h"
#include "engine/settings/EffectSettings.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

/// The 0-based positions of @p line just past the digit of each heading tag
/// ("<h1" to "<h9", any letter case) that the animation marks: every heading
/// that no heading of a lower level follows on the line.
std::vector<std::size_t> HeadingMarkPoints(std::string_view line);

/// Marks, on every line, the heading tags "<h1" to "<h9" (when
/// settings.AniHeadings) and the image tags that begin with "<img src" (when
/// settings.AniImages) with the animdyn attribute of settings.Animation and a
/// style that moves them out of view. A heading is marked unless a heading
/// of lower level follows it on its line. When anything was marked, sets
/// page.AnimInserted and makes the first "<body" call animationDynamic()
/// on load; otherwise clears page.AnimInserted.
void MarkAnimatedElements(const TEffectSettings& settings, TPageInHand& page, DocLines& lines);

/// Inserts @p scriptLines as lines of their own in front of the first
/// "</head>" of the page: the line holding it is cut there, and "</head>" with
/// what follows it goes on the line after the script. A page without
/// "</head>" is left alone.
void InsertAnimationScript(DocLines& lines, const std::vector<std::string>& scriptLines);

} // namespace quillory
