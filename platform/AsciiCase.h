#pragma once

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

} // namespace quillory
