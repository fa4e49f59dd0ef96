#pragma once

#include "engine/ie4/DocLines.h"
#include "engine/page/PageInHand.h"

#include <string>

namespace quillory::testing {

/// The bytes of @p lines with CR LF after every line, the last one included:
/// an ie4 page as it is written.
std::string CrLfJoined(const DocLines& lines);

/// The join of an ie4 page done line by line, the oracle of the loader that
/// joins straight from the bytes: joins every line after the last line
/// holding "<body" into one line, each pair separated by one space, and sets
/// page.BodyLine to that line's index (0 when no line holds "<body"). A page
/// whose body line is its last line is left as it is.
void JoinBodyLines(TPageInHand& page, DocLines& lines);

} // namespace quillory::testing
