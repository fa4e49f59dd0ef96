/*
 * Reads the version block out of an ELF section and looks up values in it. GetFileVersionInfoSize
 * gives the size to pass to GetFileVersionInfo, whose bytes go to VerQueryValue; ReadFixedFileInfo
 * decodes the value found at the root. VerQueryValue walks down the tree one key at a time through
 * FindChild, and ReadNode checks a node against its parent's end before its value is used, so
 * damage on the path gives an empty result.
 */
#include "platform/version/VersionInfo.h"

#include "platform/version/ElfSection.h"
#include "text/LittleEndian.h"
#include "text/Utf16.h"

#include <fstream>

namespace quillory {

namespace {

// No version block is larger: its length is a 16-bit field.
constexpr std::uint64_t kMostBlockBytes = 0xFFFF;
constexpr std::uint16_t kTextType = 1;

constexpr size_t Align4(size_t offset)
{
    return (offset + 3) & ~size_t{3};
}

/// One node of the block: a header, a key, a value and the children.
struct TNode {
    // This and the other offsets count from the start of the block, not of the node.
    size_t end = 0;
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    std::u16string key;
    size_t valueAt = 0;
    size_t valueBytes = 0;
    size_t childrenAt = 0;
};

// Expects at to be a multiple of 4, since the padding is worked out from block offsets; limit is
// the end of the parent.
std::optional<TNode> ReadNode(std::string_view block, size_t at, size_t limit)
{
    if (at + 6 > limit)
        return std::nullopt;
    const size_t length = ReadLittleEndian(block.substr(at, 2));
    // A length under 6 cannot cover the header, and refusing it also guarantees that FindChild
    // moves forward.
    if (length < 6 || at + length > limit)
        return std::nullopt;
    TNode node;
    node.end = at + length;
    node.valueLength = static_cast<std::uint16_t>(ReadLittleEndian(block.substr(at + 2, 2)));
    node.type = static_cast<std::uint16_t>(ReadLittleEndian(block.substr(at + 4, 2)));
    size_t pos = at + 6;
    for (;; pos += 2) {
        if (pos + 2 > node.end)
            return std::nullopt;
        const auto unit = static_cast<char16_t>(ReadLittleEndian(block.substr(pos, 2)));
        if (unit == 0)
            break;
        node.key += unit;
    }
    node.valueAt = Align4(pos + 2);
    // Text lengths count UTF-16 units: a recorded 3 means 6 bytes.
    node.valueBytes = node.type == kTextType ? size_t{node.valueLength} * 2 : node.valueLength;
    if (node.valueAt + node.valueBytes > node.end) {
        // An empty value may leave out its padding too.
        if (node.valueBytes != 0)
            return std::nullopt;
        // Keeps the substr in ValueOf inside the block.
        node.valueAt = node.end;
    }
    // May lie past end when there are no children; the loop in FindChild then does not start.
    node.childrenAt = Align4(node.valueAt + node.valueBytes);
    return node;
}

// Only the letters A to Z are folded.
bool KeyMatches(const std::u16string& key, std::string_view wanted)
{
    if (key.size() != wanted.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(key[i]) != lower(static_cast<unsigned char>(wanted[i])))
            return false;
    }
    return true;
}

std::optional<TNode> FindChild(std::string_view block, const TNode& parent, std::string_view key)
{
    for (size_t at = parent.childrenAt; at < parent.end;) {
        const auto child = ReadNode(block, at, parent.end);
        // The way to the next sibling is this child's length, so damage here ends the search.
        if (!child)
            return std::nullopt;
        if (KeyMatches(child->key, key))
            return child;
        at = Align4(child->end);
    }
    return std::nullopt;
}

TVersionValue ValueOf(std::string_view block, const TNode& node)
{
    const std::string_view raw = block.substr(node.valueAt, node.valueBytes);
    if (node.type != kTextType)
        return {std::string(raw), node.valueLength};
    // The text stops at the first zero while Length stays as recorded: a stored "hi" returns two
    // characters and Length 3.
    std::u16string text;
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        const auto unit = static_cast<char16_t>(ReadLittleEndian(raw.substr(i, 2)));
        if (unit == 0)
            break;
        text += unit;
    }
    return {Utf16ToUtf8(text), node.valueLength};
}

} // namespace

std::optional<TFixedFileInfo> ReadFixedFileInfo(std::string_view bytes)
{
    if (bytes.size() < kFixedFileInfoSize)
        return std::nullopt;
    const auto at = [&](size_t field) { return static_cast<std::uint32_t>(ReadLittleEndian(bytes.substr(field * 4, 4))); };
    return TFixedFileInfo{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12)};
}

std::uint32_t GetFileVersionInfoSize(const std::filesystem::path& file)
{
    const auto section = FindElfSection(file, kVersionInfoSection);
    if (!section || section->Size > kMostBlockBytes)
        return 0;
    return static_cast<std::uint32_t>(section->Size);
}

// A smaller size gives just the beginning of the section. VerQueryValue finds nothing in a block
// cut shorter than the length its root records.
std::optional<std::string> GetFileVersionInfo(const std::filesystem::path& file, std::uint32_t size)
{
    const auto section = FindElfSection(file, kVersionInfoSection);
    if (!section || section->Size > kMostBlockBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::min<std::uint64_t>(size, section->Size), '\0');
    in.seekg(static_cast<std::streamoff>(section->Offset));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

// Empty pieces are skipped, so "\" stays at the root, whose value is the fixed information.
// "\VarFileInfo\Translation" splits into an empty piece and two keys, each searched among the
// children of the node before.
std::optional<TVersionValue> VerQueryValue(std::string_view block, std::string_view subBlock)
{
    auto node = ReadNode(block, 0, block.size());
    while (node && !subBlock.empty()) {
        const size_t separator = subBlock.find('\\');
        const std::string_view piece = subBlock.substr(0, separator);
        subBlock = separator == std::string_view::npos ? std::string_view() : subBlock.substr(separator + 1);
        if (!piece.empty())
            node = FindChild(block, *node, piece);
    }
    if (!node)
        return std::nullopt;
    return ValueOf(block, *node);
}

} // namespace quillory
