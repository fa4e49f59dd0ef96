/*
 * Squeezes the run of spaces after a tag to one and records how to map positions back.
 */
#include "engine/CollapseTagSpaces.h"

#include "engine/SearchRule.h"

namespace quillory {

TCollapsedText CollapseTagSpaces(std::string_view text, std::string_view tag)
{
    TCollapsedText result;
    const std::size_t p = FindText(text, tag);
    const std::size_t space = p == 0 ? std::string_view::npos : text.find(' ', p - 1); // 0-based
    if (space == std::string_view::npos) {
        result.Text = text;
        return result;
    }
    std::size_t next = space + 1;
    while (next < text.size() && text[next] == ' ')
        ++next;
    // For "<a   x" and the tag "<a ", SpaceAt is 3 and Removed is 2, so position 4 in "<a x" maps
    // back to 6.
    result.SpaceAt = space + 1;
    result.Removed = next - (space + 1);
    result.Text.reserve(text.size() - result.Removed);
    result.Text.append(text.substr(0, space + 1));
    result.Text.append(text.substr(next));
    return result;
}

} // namespace quillory
