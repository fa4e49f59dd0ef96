#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillory {

/// A tag that the browser reads as markup: not in a comment, in raw text
/// (script, style, textarea, title and their kin) or in another tag's
/// attribute value. Positions are 0-based into the page.
struct TPageTag {
    std::size_t Start = 0; ///< its "<"
    std::size_t NameEnd = 0; ///< just past its name
    std::size_t End = 0; ///< just past its ">", or the page's end
    bool Closing = false; ///< an end tag, "</name"
    std::string_view Name; ///< as written

    /// Whether the name is @p lowerName in any letter case.
    bool Is(std::string_view lowerName) const;
};

/// Every tag of @p page, in order, read as an HTML tokenizer reads it.
std::vector<TPageTag> PageTags(std::string_view page);

} // namespace quillory
