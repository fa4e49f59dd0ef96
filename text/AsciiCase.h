#pragma once

#include <cstddef>
#include <string_view>

namespace quillory {

/// @p c in upper case when it is an ASCII letter, any other byte unchanged:
/// names and tags compare without case, whatever the locale.
constexpr char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

/// @p c in lower case when it is an ASCII letter, any other byte unchanged.
constexpr char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

/// Whether the bytes at @p at begin with @p fragment, ASCII letters compared
/// without case; there must be as many bytes as the fragment has.
constexpr bool MatchesAsciiAt(const char* at, std::string_view fragment)
{
    for (std::size_t k = 0; k < fragment.size(); ++k) {
        if (UpperAscii(at[k]) != UpperAscii(fragment[k]))
            return false;
    }
    return true;
}

/// Whether @p text holds @p fragment at the 0-based @p at, ASCII letters
/// compared without case.
constexpr bool HoldsAsciiAt(std::string_view text, std::size_t at, std::string_view fragment)
{
    return at <= text.size() && text.size() - at >= fragment.size() && MatchesAsciiAt(text.data() + at, fragment);
}

} // namespace quillory
