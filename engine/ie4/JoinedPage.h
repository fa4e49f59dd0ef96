#pragma once

#include "engine/ie4/DocLines.h"
#include "engine/page/PageInHand.h"

#include <string>

namespace quillory {

/// Loads the page @p bytes into @p lines as the ie4 passes want it: every
/// line after the last line holding "<body" joined into one, each pair
/// separated by one space, and page.BodyLine set to the joined line's index
/// (0 when no line holds "<body"). A page whose body line is its last line
/// keeps its lines. The lines after the body line never exist one by one,
/// and the joined line takes over the storage of @p bytes.
void LoadJoinedPage(TPageInHand& page, DocLines& lines, std::string bytes);

} // namespace quillory
