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

} // namespace quillory::testing
