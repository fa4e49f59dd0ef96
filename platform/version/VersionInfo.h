#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillory {

/// The ELF section in which a program file carries its version information.
inline constexpr std::string_view kVersionInfoSection = ".quillory_version";

/// The fixed part of a version-information block, field by field.
struct TFixedFileInfo {
    std::uint32_t Signature = 0xFEEF04BD;
    std::uint32_t StrucVersion = 0x00010000;
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
    std::uint32_t ProductVersionMS = 0;
    std::uint32_t ProductVersionLS = 0;
    std::uint32_t FileFlagsMask = 0x3F;
    std::uint32_t FileFlags = 0;
    std::uint32_t FileOS = 0x00040004;
    std::uint32_t FileType = 1;
    std::uint32_t FileSubtype = 0;
    std::uint32_t FileDateMS = 0;
    std::uint32_t FileDateLS = 0;
};

/// Bytes a TFixedFileInfo takes in a block.
inline constexpr std::uint32_t kFixedFileInfoSize = 13 * 4;

/// The fields of a fixed file information held in @p bytes (little-endian);
/// nothing when the bytes are too few.
std::optional<TFixedFileInfo> ReadFixedFileInfo(std::string_view bytes);

/// The size in bytes of the version information of @p file, 0 when it has
/// none or cannot be read.
std::uint32_t GetFileVersionInfoSize(const std::filesystem::path& file);

/// The first @p size bytes of the version information of @p file; nothing
/// when it cannot be read.
std::optional<std::string> GetFileVersionInfo(const std::filesystem::path& file, std::uint32_t size);

/// A value found in a version-information block.
struct TVersionValue {
    /// The value: the raw bytes of a binary value, or a text (UTF-8, up to
    /// its terminating zero).
    std::string Data;
    /// The length the block records: bytes for a binary value, characters
    /// for a text, its terminating zero included when stored.
    std::uint32_t Length = 0;
};

/// Looks up @p subBlock in @p block: "\" for the fixed file information,
/// "\VarFileInfo\Translation" for the translation table and
/// "\StringFileInfo\LLLLCCCC\Key" for a string. Keys match without regard to
/// letter case. Nothing when the path is missing or the block is damaged.
std::optional<TVersionValue> VerQueryValue(std::string_view block, std::string_view subBlock);

} // namespace quillory
