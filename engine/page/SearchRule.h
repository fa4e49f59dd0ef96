#pragma once

#include <cstddef>
#include <string_view>

namespace quillory {

/// Finds @p fragment in @p text with ASCII letters compared without case.
/// The search starts at 1-based position @p from. Returns the 1-based
/// position of the first occurrence, or 0 when there is none.
std::size_t FindText(std::string_view text, std::string_view fragment, std::size_t from = 1);

/// Whether @p text holds @p fragment by the same rule.
inline bool ContainsText(std::string_view text, std::string_view fragment)
{
    return FindText(text, fragment) != 0;
}

} // namespace quillory
