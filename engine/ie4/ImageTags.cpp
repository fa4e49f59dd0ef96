/*
 * Collects image tags by repeated search: p + 4 is the 1-based position just past "<img", so each
 * round moves on to a later tag.
 */
#include "engine/ie4/ImageTags.h"

#include "engine/ie4/CollapseTagSpaces.h"

namespace quillory {

std::vector<std::size_t> ImageSourceTags(std::string_view line, std::size_t into)
{
    constexpr std::string_view kImage = "<img";
    std::vector<std::size_t> tags;
    for (std::size_t p = FindTextCollapsed(line, "<img ", "<img src"); p != 0;
         p = FindTextCollapsed(line, "<img ", "<img src", p + kImage.size()))
        tags.push_back(p - 1 + into);
    return tags;
}

} // namespace quillory
