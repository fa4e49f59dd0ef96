/*
 * Finds a fragment regardless of ASCII letter case and reports 1-based positions, with 0 for no
 * match; callers subtract 1 to index and pass a hit plus 1 to search on.
 */
#include "engine/SearchRule.h"

namespace quillory {

namespace {

constexpr unsigned char UpperAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

} // namespace

std::size_t FindText(std::string_view text, std::string_view fragment, std::size_t from)
{
    if (from == 0)
        from = 1;
    // The start is checked before the subtraction, which would otherwise wrap round. This also
    // keeps the last start position below from going negative.
    if (fragment.empty() || from > text.size() || fragment.size() > text.size() - (from - 1))
        return 0;
    const unsigned char first = UpperAscii(static_cast<unsigned char>(fragment[0]));
    const unsigned char firstLower = (first >= 'A' && first <= 'Z') ? static_cast<unsigned char>(first + ('a' - 'A')) : first;
    const std::size_t last = text.size() - fragment.size();
    for (std::size_t i = from - 1; i <= last; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c != first && c != firstLower)
            continue;
        // The first letter has already matched. Searching "x<BODY" for "<body" succeeds at index 1
        // and returns 2.
        std::size_t k = 1;
        while (k < fragment.size()
            && UpperAscii(static_cast<unsigned char>(text[i + k])) == UpperAscii(static_cast<unsigned char>(fragment[k])))
            ++k;
        if (k == fragment.size())
            return i + 1;
    }
    return 0;
}

} // namespace quillory
