#pragma once

#include "platform/version/VersionInfo.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

/// One entry of a string table.
struct TVersionString {
    std::string Key;
    std::string Value;
    /// Whether the value is stored with its terminating zero.
    bool Terminated = true;
};

/// The strings of one language and code page, "040904E4" for example.
struct TVersionStringTable {
    std::string LangCharset;
    std::vector<TVersionString> Strings;
};

/// One entry of the translation table.
struct TVersionTranslation {
    std::uint16_t Language = 0;
    std::uint16_t CodePage = 0;
};

/// What a version-information block holds.
struct TVersionDescription {
    /// The fixed file information; none makes a block without it.
    std::optional<TFixedFileInfo> Fixed = TFixedFileInfo{};
    std::vector<TVersionStringTable> StringTables;
    /// The translation table; empty leaves the block without one.
    std::vector<TVersionTranslation> Translations;
};

/// Raised for a description that cannot be read; the message names the line.
class EVersionDescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The version-information block of @p description in the Windows binary
/// layout: a "VS_VERSION_INFO" root holding the fixed file information, a
/// "StringFileInfo" with one table per language and code page, and a
/// "VarFileInfo" with the "Translation" table; texts in UTF-16LE.
std::string BuildVersionBlock(const TVersionDescription& description);

/// Reads a description of sections and lines:
///
///     [Fixed]                 FileVersion = 1.0.0.4, ProductVersion = ...,
///                             FileFlagsMask, FileFlags, FileOS, FileType,
///                             FileSubtype = a number (0x for hexadecimal)
///     [Translation]           one "LLLL CCCC" pair of hexadecimal numbers a line
///     [StringFileInfo LLLLCCCC]  Key = Value
///
/// Blank lines and lines starting with "#" are skipped.
TVersionDescription ParseVersionDescription(std::string_view text);

} // namespace quillory
