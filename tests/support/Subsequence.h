#pragma once

#include <cstddef>
#include <string_view>

namespace quillory::testing {

/// Whether every byte of @p part stands in @p whole, in the same order: what
/// a conversion that only inserts keeps of its input.
inline bool IsSubsequence(std::string_view part, std::string_view whole)
{
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos)
            return false;
        ++at;
    }
    return true;
}

/// Whether @p whole is @p part with one run of bytes put in at one place and
/// nothing else changed: what a conversion for today's browsers promises.
inline bool IsWithOneInsertion(std::string_view part, std::string_view whole)
{
    if (whole.size() < part.size())
        return false;
    std::size_t front = 0;
    while (front < part.size() && part[front] == whole[front])
        ++front;
    const std::size_t rest = part.size() - front;
    return whole.substr(whole.size() - rest) == part.substr(front);
}

} // namespace quillory::testing
