#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace quillory {

/// Where a section's bytes lie in its file.
struct TFileSection {
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
};

/// Finds the section @p name in the ELF file @p file (32 or 64 bit, either
/// byte order). Nothing when the file cannot be read, is no ELF file, lacks
/// the section, or the section takes no room in the file.
std::optional<TFileSection> FindElfSection(const std::filesystem::path& file, std::string_view name);

} // namespace quillory
