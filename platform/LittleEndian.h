#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillory {

/// The number that @p bytes (at most 8) hold, least significant byte first:
/// registry numbers and version blocks keep that order on every machine.
constexpr std::uint64_t ReadLittleEndian(std::string_view bytes)
{
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        value = value << 8 | static_cast<unsigned char>(*byte);
    return value;
}

/// Appends the low @p width bytes of @p value to @p out, least significant
/// first.
inline void AppendLittleEndian(std::string& out, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace quillory
