/*
 * Both functions treat the run of spaces after the first match of a tag as one space, so a
 * fragment spelled with a single space also matches wider spacing. One builds the shortened copy
 * with the figures that map positions back; the other searches the original before, across and
 * after the gap, copying only a few characters. Positions passed in and out are 1-based with 0 for
 * not found, while the locals count from 0.
 */
#include "engine/ie4/CollapseTagSpaces.h"

#include "engine/page/SearchRule.h"

#include <algorithm>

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
    // For "x<img   src" and the tag "<img ", space is 5 and next is 8, giving SpaceAt 6 and
    // Removed 2.
    result.SpaceAt = space + 1;
    result.Removed = next - (space + 1);
    result.Text.reserve(text.size() - result.Removed);
    result.Text.append(text.substr(0, space + 1));
    result.Text.append(text.substr(next));
    return result;
}

std::size_t FindTextCollapsed(std::string_view text, std::string_view tag, std::string_view fragment, std::size_t from)
{
    if (from == 0)
        from = 1;
    const std::size_t p = FindText(text, tag, from);
    const std::size_t space = p == 0 ? std::string_view::npos : text.find(' ', p - 1); // 0-based
    if (space == std::string_view::npos)
        return FindText(text, fragment, from);
    std::size_t next = space + 1;
    while (next < text.size() && text[next] == ' ')
        ++next;
    if (next == space + 1)
        return FindText(text, fragment, from);

    // The collapsed view is text[from - 1 .. space] followed by text[next ..].
    if (const std::size_t before = FindText(text.substr(0, space + 1), fragment, from))
        return before;
    // An occurrence across the removed spaces starts within the last
    // fragment-size - 1 characters before them and ends in the first ones after.
    if (fragment.size() > 1) {
        const std::size_t reach = fragment.size() - 1;
        const std::size_t leftStart = std::max(from - 1, space + 1 > reach ? space + 1 - reach : 0);
        std::string joint(text.substr(leftStart, space + 1 - leftStart));
        joint.append(text.substr(next, reach));
        // leftStart counts from 0 and across from 1, so their sum is already the 1-based result.
        if (const std::size_t across = FindText(joint, fragment))
            return leftStart + across;
    }
    return FindText(text, fragment, next + 1);
}

} // namespace quillory
