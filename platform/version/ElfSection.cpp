/*
 * Finds a named section in an ELF file and returns its offset and size without reading its
 * content. The file header comes first, since its class and byte order decide how all later fields
 * are read; then the section table and the table of names are loaded, and the sections are
 * searched in order. ReadAt checks each block against the file size, and TFieldReader checks each
 * field against its block. An unreadable file, a failed check and a missing section all give the
 * same empty result.
 */
#include "platform/version/ElfSection.h"

#include "text/LittleEndian.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace quillory {

namespace {

constexpr std::uint32_t kNoBits = 8;        // SHT_NOBITS
constexpr std::uint16_t kExtendedIndex = 0xFFFF; // SHN_XINDEX
// Caps each block that ReadAt loads at 16 * 1,048,576 = 16,777,216 bytes, so a false size in the
// file cannot cause a huge allocation.
constexpr std::uint64_t kMostHeaderBytes = 16u << 20;

/// Reads integers of one byte order from a byte buffer; out of range reads
/// give 0 and mark the reader broken.
class TFieldReader {
public:
    TFieldReader(const std::string& bytes, bool bigEndian)
        : bytes_(bytes)
        , bigEndian_(bigEndian)
    {
    }

    std::uint64_t Read(std::uint64_t offset, int width)
    {
        // Compares by subtraction because offset plus width could wrap around; the first test
        // keeps the subtraction from going below zero.
        if (offset > bytes_.size() || static_cast<std::uint64_t>(width) > bytes_.size() - offset) {
            broken_ = true;
            return 0;
        }
        std::string field = bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
        // Big-endian bytes are turned round to suit the little-endian read: 00 00 01 02 becomes 02
        // 01 00 00, which is 258.
        if (bigEndian_)
            std::reverse(field.begin(), field.end());
        return ReadLittleEndian(field);
    }

    bool Broken() const { return broken_; }

private:
    // Held by reference, so the buffer must outlive the reader.
    const std::string& bytes_;
    bool bigEndian_;
    bool broken_ = false;
};

std::optional<std::string> ReadAt(std::ifstream& in, std::uint64_t offset, std::uint64_t size, std::uint64_t fileSize)
{
    if (offset > fileSize || size > fileSize - offset || size > kMostHeaderBytes)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

/// The layout of one ELF class: where the header keeps the section table
/// and where a section header keeps its fields.
struct TElfLayout {
    std::uint64_t tableOffsetAt;
    int addressWidth;
    std::uint64_t entrySizeAt;
    std::uint64_t entryCountAt;
    std::uint64_t namesIndexAt;
    std::uint64_t sectionOffsetAt;
    std::uint64_t sectionSizeAt;
    std::uint64_t sectionLinkAt;
};

// The last three numbers are positions inside a section header, the other positions are inside the
// file header. Table offsets take 4 bytes here and 8 in the 64-bit layout.
constexpr TElfLayout kElf32{0x20, 4, 0x2E, 0x30, 0x32, 16, 20, 24};
constexpr TElfLayout kElf64{0x28, 8, 0x3A, 0x3C, 0x3E, 24, 32, 40};

} // namespace

std::optional<TFileSection> FindElfSection(const std::filesystem::path& file, std::string_view name)
{
    std::error_code error;
    const std::uint64_t fileSize = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;

    // 64 bytes hold a whole 64-bit header, and the 52-byte header of the 32-bit class fits within
    // them; a shorter file is rejected.
    const auto header = ReadAt(in, 0, 64, fileSize);
    // The literal is split because the hex escape would otherwise take in the E as another digit.
    if (!header || header->compare(0, 4, "\x7F" "ELF") != 0)
        return std::nullopt;
    const char elfClass = (*header)[4];
    const char byteOrder = (*header)[5];
    if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2))
        return std::nullopt;
    const TElfLayout& layout = elfClass == 1 ? kElf32 : kElf64;
    const bool bigEndian = byteOrder == 2;
    TFieldReader head(*header, bigEndian);
    const std::uint64_t tableOffset = head.Read(layout.tableOffsetAt, layout.addressWidth);
    const std::uint64_t entrySize = head.Read(layout.entrySizeAt, 2);
    std::uint64_t entryCount = head.Read(layout.entryCountAt, 2);
    std::uint64_t namesIndex = head.Read(layout.namesIndexAt, 2);
    // An entry must reach past its link field: at least 24 + 4 = 28 bytes for 32-bit files and 44
    // for 64-bit ones. This also keeps the division by entrySize below from dividing by zero.
    if (tableOffset == 0 || entrySize < layout.sectionLinkAt + 4)
        return std::nullopt;

    // Extended numbering keeps the real count and names index in section 0.
    const auto first = ReadAt(in, tableOffset, entrySize, fileSize);
    if (!first)
        return std::nullopt;
    TFieldReader zero(*first, bigEndian);
    if (entryCount == 0)
        entryCount = zero.Read(layout.sectionSizeAt, layout.addressWidth);
    if (namesIndex == kExtendedIndex)
        namesIndex = zero.Read(layout.sectionLinkAt, 4);
    // Dividing the cap avoids a product that could wrap; with 64-byte entries it allows 262,144
    // sections.
    if (entryCount == 0 || namesIndex >= entryCount || entryCount > kMostHeaderBytes / entrySize)
        return std::nullopt;

    const auto table = ReadAt(in, tableOffset, entryCount * entrySize, fileSize);
    if (!table)
        return std::nullopt;
    TFieldReader sections(*table, bigEndian);
    const auto field = [&](std::uint64_t index, std::uint64_t at, int width) {
        return sections.Read(index * entrySize + at, width);
    };
    const auto names = ReadAt(in, field(namesIndex, layout.sectionOffsetAt, layout.addressWidth),
        field(namesIndex, layout.sectionSizeAt, layout.addressWidth), fileSize);
    if (!names)
        return std::nullopt;

    for (std::uint64_t index = 0; index < entryCount; ++index) {
        const std::uint64_t nameAt = field(index, 0, 4);
        // A name offset outside the table skips this section only, and the search goes on.
        if (nameAt >= names->size())
            continue;
        const size_t nameEnd = names->find('\0', static_cast<size_t>(nameAt));
        // If the last name has no closing zero byte, nameEnd is npos and substr simply takes the
        // rest of the table.
        if (std::string_view(*names).substr(static_cast<size_t>(nameAt), nameEnd - static_cast<size_t>(nameAt)) != name)
            continue;
        // Such a section takes up no room in the file, so there is no range to return even though
        // the name matches.
        if (field(index, 4, 4) == kNoBits)
            return std::nullopt;
        const TFileSection section{field(index, layout.sectionOffsetAt, layout.addressWidth),
            field(index, layout.sectionSizeAt, layout.addressWidth)};
        // The returned range lies wholly within the size measured at the start.
        if (sections.Broken() || section.Offset > fileSize || section.Size > fileSize - section.Offset)
            return std::nullopt;
        return section;
    }
    return std::nullopt;
}

} // namespace quillory
