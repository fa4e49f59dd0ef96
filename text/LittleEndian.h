#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quillory {

/// The number that @p bytes (at most 8) hold, least significant byte first:
/// registry numbers and version blocks keep that order on every machine.
constexpr std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> bytes)
{
    std::uint64_t value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte)
        value = value << 8 | *byte;
    return value;
}

/// The number that the characters of @p bytes (at most 8) hold, least
/// significant first.
inline std::uint64_t ReadLittleEndian(std::string_view bytes)
{
    return ReadLittleEndian(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

/// Appends the low @p width bytes of @p value to @p out, least significant
/// first.
inline void AppendLittleEndian(std::string& out, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

/// The low @p Width bytes of @p value, least significant first.
template <std::size_t Width>
constexpr std::array<std::uint8_t, Width> LittleEndianBytes(std::uint64_t value)
{
    std::array<std::uint8_t, Width> bytes{};
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

} // namespace quillory
