#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillory {

/// A text whose first occurrence of a tag has had the spaces after the tag's
/// own trailing space removed, with the way back to the original positions.
struct TCollapsedText {
    std::string Text;       ///< the collapsed copy, for searching only
    std::size_t SpaceAt = 0; ///< 1-based position of the tag's trailing space; 0 when the tag was not found
    std::size_t Removed = 0; ///< number of spaces removed after it

    /// Maps a 1-based position found in Text to the same character of the
    /// original text; 0 stays 0.
    std::size_t ToOriginal(std::size_t pos) const { return pos <= SpaceAt ? pos : pos + Removed; }
};

/// Finds the first @p tag (which ends in one space) in @p text and removes the
/// spaces (byte 32 only) that directly follow the tag's own space.
TCollapsedText CollapseTagSpaces(std::string_view text, std::string_view tag);

/// Finds @p fragment in what CollapseTagSpaces(text from 1-based position
/// @p from on, @p tag) returns, without making that copy: the result is the
/// 1-based position in @p text of the occurrence's first character, or 0 when
/// there is none. Costs no more than searching @p text from @p from to just
/// past the occurrence, so a loop that goes on after each find stays linear.
std::size_t FindTextCollapsed(std::string_view text, std::string_view tag, std::string_view fragment,
    std::size_t from = 1);

} // namespace quillory
