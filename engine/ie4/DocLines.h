#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory {

/// A page as an ordered list of byte-string lines without line breaks.
using DocLines = std::vector<std::string>;

/// Cuts @p bytes into lines by the rule of LineViews: a line ends at CR LF,
/// at a lone CR or at a lone LF; a final break makes no empty line after it.
DocLines SplitLines(std::string_view bytes);

} // namespace quillory
