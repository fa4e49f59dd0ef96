/*
 * Turns a text description of version information into the binary block, in two separate steps.
 * ParseVersionDescription walks the text line by line, remembers the current section between lines
 * and fills a TVersionDescription; a line it cannot accept raises EVersionDescriptionError with
 * the line number. BuildVersionBlock works from the inside out: strings first, then the tables and
 * parents around them, because a node's header records the length of everything inside it. Node
 * writes the layout that VerQueryValue reads back, so a change to one needs the same change in the
 * other.
 */
#include "platform/version/VersionBlock.h"

#include "text/LineViews.h"
#include "text/LittleEndian.h"
#include "text/Utf16.h"

#include <charconv>
#include <limits>
#include <tuple>

namespace quillory {

namespace {

// The type tells a reader how to count the value length: bytes for binary, UTF-16 units for text.
constexpr std::uint16_t kBinaryType = 0;
constexpr std::uint16_t kTextType = 1;

void PadTo4(std::string& out)
{
    while (out.size() % 4 != 0)
        out += '\0';
}

// Writes no terminating zero: Node adds one after the key, and StringNode makes it part of the
// value.
void AppendUtf16(std::string& out, std::u16string_view text)
{
    for (const char16_t unit : text)
        AppendLittleEndian(out, unit, 2);
}

/// One node: header, key, value and children, with its length filled in.
/// Offsets stay aligned because every node starts on a 4-byte boundary.
std::string Node(std::string_view key, std::uint16_t type, std::uint16_t valueLength, std::string_view value,
    std::string_view children)
{
    std::string node;
    // Holds the place of the length, which is known only once the children are in; the replace
    // below overwrites these two bytes.
    AppendLittleEndian(node, 0, 2);
    AppendLittleEndian(node, valueLength, 2);
    AppendLittleEndian(node, type, 2);
    AppendUtf16(node, Utf8ToUtf16(key));
    AppendLittleEndian(node, 0, 2);
    // The value must start at a multiple of 4. The key "Translation" takes 6 + 22 + 2 = 30 bytes,
    // so two zeros bring its value to offset 32.
    PadTo4(node);
    node += value;
    if (!children.empty()) {
        PadTo4(node);
        node += children;
    }
    // The length field has 16 bits. This also stops values whose length a caller's cast has cut,
    // since such a value alone exceeds the limit.
    if (node.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::length_error("version information too large");
    std::string length;
    AppendLittleEndian(length, node.size(), 2);
    node.replace(0, length.size(), length);
    return node;
}

// Pads before a node, not after it, so the last one ends unpadded and the parent's length counts
// no trailing zeros. Nodes of 18 and 20 bytes give 18 + 2 + 20 = 40.
std::string Concatenate(const std::vector<std::string>& nodes)
{
    std::string out;
    for (const auto& node : nodes) {
        PadTo4(out);
        out += node;
    }
    return out;
}

// The value length counts UTF-16 units, the stored zero included: "hi" gives length 3 and 6 bytes.
std::string StringNode(const TVersionString& entry)
{
    std::u16string value = Utf8ToUtf16(entry.Value);
    if (entry.Terminated)
        value += u'\0';
    std::string bytes;
    AppendUtf16(bytes, value);
    return Node(entry.Key, kTextType, static_cast<std::uint16_t>(value.size()), bytes, {});
}

// ReadFixedFileInfo picks the fields by position, so this order must stay that of TFixedFileInfo;
// 13 fields make the 52 bytes of kFixedFileInfoSize.
std::string FixedBytes(const TFixedFileInfo& fixed)
{
    std::string bytes;
    for (const std::uint32_t field : {fixed.Signature, fixed.StrucVersion, fixed.FileVersionMS, fixed.FileVersionLS,
             fixed.ProductVersionMS, fixed.ProductVersionLS, fixed.FileFlagsMask, fixed.FileFlags, fixed.FileOS,
             fixed.FileType, fixed.FileSubtype, fixed.FileDateMS, fixed.FileDateLS})
        AppendLittleEndian(bytes, field, 4);
    return bytes;
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

[[noreturn]] void Fail(size_t line, const std::string& what)
{
    throw EVersionDescriptionError("line " + std::to_string(line) + ": " + what);
}

// The number must fill the whole text and fit 32 bits. In base 10 a 0x prefix switches to base 16,
// so "0x40004" gives 262148; in base 16 a prefix is refused, because from_chars stops at the x.
std::uint32_t Number(std::string_view text, int base, size_t line)
{
    if (base == 10 && (text.starts_with("0x") || text.starts_with("0X"))) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        Fail(line, "not a number: " + std::string(text));
    return value;
}

/// "1.0.0.4" as the high and low words of a fixed version.
std::pair<std::uint32_t, std::uint32_t> FourPartVersion(const std::string_view version, size_t line)
{
    std::uint32_t parts[4] = {};
    std::string_view text = version;
    for (int i = 0; i < 4; ++i) {
        const size_t dot = text.find('.');
        // The first three rounds need a dot and the last must find none, so "1.0.0" and
        // "1.0.0.4.5" both fail here.
        if ((dot == std::string_view::npos) != (i == 3))
            Fail(line, "a version has four numbers: " + std::string(version));
        parts[i] = Number(text.substr(0, dot), 10, line);
        if (parts[i] > 0xFFFF)
            Fail(line, "version number above 65535");
        text = i == 3 ? std::string_view() : text.substr(dot + 1);
    }
    return {(parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3]};
}

void SetFixedField(TFixedFileInfo& fixed, std::string_view key, std::string_view value, size_t line)
{
    if (key == "FileVersion") {
        std::tie(fixed.FileVersionMS, fixed.FileVersionLS) = FourPartVersion(value, line);
    } else if (key == "ProductVersion") {
        std::tie(fixed.ProductVersionMS, fixed.ProductVersionLS) = FourPartVersion(value, line);
    } else {
        // Signature, StrucVersion and the two date fields are not settable: naming one is refused,
        // so they keep their defaults.
        std::uint32_t* field = key == "FileFlagsMask" ? &fixed.FileFlagsMask
            : key == "FileFlags"                     ? &fixed.FileFlags
            : key == "FileOS"                        ? &fixed.FileOS
            : key == "FileType"                      ? &fixed.FileType
            : key == "FileSubtype"                   ? &fixed.FileSubtype
                                                     : nullptr;
        if (field == nullptr)
            Fail(line, "unknown fixed field: " + std::string(key));
        *field = Number(value, 10, line);
    }
}

std::uint16_t HexWord(std::string_view text, size_t line)
{
    // Four digits cannot exceed 0xFFFF, so the cast below loses nothing.
    if (text.size() != 4)
        Fail(line, "four hexadecimal digits expected: " + std::string(text));
    return static_cast<std::uint16_t>(Number(text, 16, line));
}

} // namespace

std::string BuildVersionBlock(const TVersionDescription& description)
{
    std::vector<std::string> tables;
    for (const auto& table : description.StringTables) {
        std::vector<std::string> strings;
        for (const auto& entry : table.Strings)
            strings.push_back(StringNode(entry));
        tables.push_back(Node(table.LangCharset, kTextType, 0, {}, Concatenate(strings)));
    }
    std::vector<std::string> children;
    if (!tables.empty())
        children.push_back(Node("StringFileInfo", kTextType, 0, {}, Concatenate(tables)));
    if (!description.Translations.empty()) {
        std::string pairs;
        for (const auto& translation : description.Translations) {
            AppendLittleEndian(pairs, translation.Language, 2);
            AppendLittleEndian(pairs, translation.CodePage, 2);
        }
        // All pairs share one binary value, 4 bytes a pair with the language first: 0409 04E4 is
        // stored as 09 04 E4 04.
        const std::string var = Node("Translation", kBinaryType, static_cast<std::uint16_t>(pairs.size()), pairs, {});
        children.push_back(Node("VarFileInfo", kTextType, 0, {}, var));
    }
    // Without Fixed the root records a value length of 0 and its children follow the padded key.
    const std::string fixed = description.Fixed ? FixedBytes(*description.Fixed) : std::string();
    return Node("VS_VERSION_INFO", kBinaryType, static_cast<std::uint16_t>(fixed.size()), fixed, Concatenate(children));
}

TVersionDescription ParseVersionDescription(std::string_view text)
{
    TVersionDescription description;
    enum class TSection { None, Fixed, Translation, Strings } section = TSection::None;
    const std::vector<std::string_view> lines = LineViews(text);
    for (size_t index = 0; index < lines.size(); ++index) {
        const size_t lineNumber = index + 1;
        const std::string_view line = Trim(lines[index]);
        if (line.empty() || line.front() == '#')
            continue;

        if (line.front() == '[') {
            if (line.back() != ']')
                Fail(lineNumber, "unclosed section name");
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            if (name == "Fixed") {
                section = TSection::Fixed;
            } else if (name == "Translation") {
                section = TSection::Translation;
            } else if (name.starts_with("StringFileInfo ")) {
                const std::string_view langCharset = Trim(name.substr(15));
                // This check must come first: it refuses a text under four characters, for which
                // substr(4) would throw std::out_of_range instead of naming the line.
                HexWord(langCharset.substr(0, 4), lineNumber);
                HexWord(langCharset.substr(4), lineNumber);
                description.StringTables.push_back({std::string(langCharset), {}});
                section = TSection::Strings;
            } else {
                Fail(lineNumber, "unknown section: " + std::string(name));
            }
            continue;
        }

        if (section == TSection::Translation) {
            // Splits at the first blank; a third word makes the second part longer than four
            // characters, which HexWord refuses.
            const size_t blank = line.find_first_of(" \t");
            if (blank == std::string_view::npos)
                Fail(lineNumber, "a translation is a language and a code page");
            description.Translations.push_back(
                {HexWord(line.substr(0, blank), lineNumber), HexWord(Trim(line.substr(blank)), lineNumber)});
            continue;
        }
        // Only the first equals sign splits, so "Key = a=b" gives the value "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            Fail(lineNumber, "Key = Value expected");
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        // A new TVersionDescription already holds a Fixed and nothing here resets it, so the
        // dereference is valid. A text without [Fixed] therefore still yields the default fields.
        if (section == TSection::Fixed)
            SetFixedField(*description.Fixed, key, value, lineNumber);
        else if (section == TSection::Strings)
            description.StringTables.back().Strings.push_back({std::string(key), std::string(value), true});
        else
            Fail(lineNumber, "a line outside any section");
    }
    return description;
}

} // namespace quillory
