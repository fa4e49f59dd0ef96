#pragma once

#include <string_view>
#include <vector>

namespace quillory {

/// Cuts @p bytes into lines, each a view of @p bytes without its break: a
/// line ends at CR LF, at a lone CR or at a lone LF; a final break makes no
/// empty line after it. Every other byte, NUL included, stays in its line.
/// The one rule for every text that the program reads line by line.
std::vector<std::string_view> LineViews(std::string_view bytes);

} // namespace quillory
