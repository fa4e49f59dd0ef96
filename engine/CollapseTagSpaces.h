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

} // namespace quillory
