/*
 * Turns REGEDIT4 text into a sorted map of keys and values, and back. Parse walks the lines,
 * remembers the key of the current section and gives value lines to ParseValue, which may consume
 * several; what it reads enters the map through CreateKey and SetValue, the calls open to other
 * users too. Format walks the map in TKeyPathOrder, and FormatValue chooses a form for each value
 * that keeps its bytes. Paths and names must pass IsKeyPath and IsValueName before they are
 * stored, because a line break in one would split a line of the file.
 */
#include "platform/registry/RegistryHive.h"

#include "platform/registry/Win32Registry.h"
#include "text/AsciiCase.h"
#include "text/LineViews.h"
#include "text/LittleEndian.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace quillory {

namespace {

using winreg::REG_BINARY;
using winreg::REG_DWORD;
using winreg::REG_SZ;

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kLineEnd = "\r\n";
// The two spaces already belong to the next line: FormatValue counts them in its width, and
// ParseValue trims them away.
constexpr std::string_view kContinuation = "\\\r\n  ";
// Hex data is wrapped before this column, as registry exports do.
constexpr std::size_t kWrapColumn = 76;

// These spellings are the ones stored; CanonicalHiveName returns views into this table, which stay
// valid for the whole run.
constexpr std::array<std::string_view, 6> kHiveNames = {
    "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
    "HKEY_USERS", "HKEY_CURRENT_CONFIG", "HKEY_DYN_DATA",
};

bool SameText(std::string_view left, std::string_view right)
{
    return left.size() == right.size()
        && std::equal(left.begin(), left.end(), right.begin(),
            [](char a, char b) { return UpperAscii(a) == UpperAscii(b); });
}

bool StartsWithText(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool Holdable(std::string_view text)
{
    // The length 3 is needed: without it the set would end at its leading zero byte, be empty and
    // match nothing.
    return text.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    // A blank text must leave here, as substr would throw when given npos as its start.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string_view> CanonicalHiveName(std::string_view name)
{
    for (const auto hive : kHiveNames)
        if (SameText(hive, name))
            return hive;
    return std::nullopt;
}

// The path with its hive name in capitals, or nothing when it is no key path.
std::optional<std::string> CanonicalKeyPath(std::string_view path)
{
    if (!THive::IsKeyPath(path))
        return std::nullopt;
    // IsKeyPath has proved the hive name known, so the optional below holds a value. A path
    // without a backslash gets its size as the split point, which leaves an empty tail instead of
    // making substr throw.
    const auto slash = std::min(path.find('\\'), path.size());
    return std::string(*CanonicalHiveName(path.substr(0, slash))) + std::string(path.substr(slash));
}

std::optional<std::uint32_t> ParseHexNumber(std::string_view digits)
{
    // Eight digits fill 32 bits exactly, so the sum below cannot overflow; "1F" gives 1 * 16 + 15
    // = 31.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : digits) {
        const char u = UpperAscii(c);
        std::uint32_t digit = 0;
        if (u >= '0' && u <= '9')
            digit = static_cast<std::uint32_t>(u - '0');
        else if (u >= 'A' && u <= 'F')
            digit = static_cast<std::uint32_t>(u - 'A' + 10);
        else
            return std::nullopt;
        number = number * 16 + digit;
    }
    return number;
}

// Blank text means a value without bytes, but an empty item between commas or after the last one
// is an error. "0a,ff" gives the bytes 10 and 255; "0a,,ff" gives nothing.
std::optional<std::string> ParseHexBytes(std::string_view text)
{
    std::string bytes;
    if (Trim(text).empty())
        return bytes;
    for (;;) {
        const auto comma = text.find(',');
        const auto token = Trim(text.substr(0, comma));
        const auto byte = token.size() <= 2 ? ParseHexNumber(token) : std::nullopt;
        if (!byte)
            return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
        if (comma == std::string_view::npos)
            return bytes;
        text.remove_prefix(comma + 1);
    }
}

std::string Quote(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

// Reads a quoted text starting at text[0]; gives its content and the rest after
// the closing quote.
std::optional<std::pair<std::string, std::string_view>> ReadQuoted(std::string_view text)
{
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::string content;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            return std::pair{std::move(content), text.substr(i + 1)};
        // An escape may stand only before a backslash or a quote. The index moves on to the
        // escaped character, which is then added like any other, so an escaped quote does not end
        // the text.
        if (c == '\\') {
            if (++i == text.size() || (text[i] != '\\' && text[i] != '"'))
                return std::nullopt;
        }
        content.push_back(text[i]);
    }
    return std::nullopt;
}

// A REG_SZ value fits the quoted form when it is one text closed by one zero byte.
bool FitsQuotedForm(std::string_view data)
{
    // The last byte is left out of the check because it is the terminator. Data with two closing
    // zero bytes therefore fails and is written as hex.
    return !data.empty() && data.back() == '\0' && Holdable(data.substr(0, data.size() - 1));
}

std::string HexDigits(std::uint32_t number, int width)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    // The width is a minimum and zero still gives a digit: 10 at width 2 gives "0a", 300 at width
    // 2 gives "12c".
    do {
        digits.insert(digits.begin(), kDigits[number % 16]);
        number /= 16;
    } while (number != 0 || static_cast<int>(digits.size()) < width);
    return digits;
}

std::string FormatValue(const THiveValue& value)
{
    std::string text = value.Name.empty() ? "@" : Quote(value.Name);
    text += '=';
    if (value.Type == REG_SZ && FitsQuotedForm(value.Data))
        return text + Quote(std::string_view(value.Data).substr(0, value.Data.size() - 1));
    // A REG_DWORD of another size than four bytes falls through to the hex form, since "dword:"
    // could not keep its length.
    if (value.Type == REG_DWORD && value.Data.size() == 4) {
        return text + "dword:" + HexDigits(static_cast<std::uint32_t>(ReadLittleEndian(value.Data)), 8);
    }
    // Types other than REG_BINARY carry their number, so a REG_SZ without a terminator becomes
    // "hex(1):" and reads back with the same type.
    text += value.Type == REG_BINARY ? "hex:" : "hex(" + HexDigits(value.Type, 1) + "):";
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < value.Data.size(); ++i) {
        if (i > 0) {
            text += ',';
            // The width is tested after the comma, so a break never parts a byte from its comma. A
            // continuation line takes 25 bytes: 2 + 25 * 3 = 77 is the first length to reach 76.
            if (text.size() - lineStart >= kWrapColumn) {
                text += kContinuation;
                lineStart = text.size() - 2;
            }
        }
        // The cast keeps a byte such as 0xFF from widening as a negative char into "ffffffff".
        text += HexDigits(static_cast<unsigned char>(value.Data[i]), 2);
    }
    return text;
}

// Tells a section, value or comment line from hex data, which cannot begin with any of these
// characters. Expects a trimmed line.
bool StartsLine(std::string_view line)
{
    return !line.empty() && std::string_view("[\"@;").find(line.front()) != std::string_view::npos;
}

// Parses the value line lines[index]; hex data may go on over the following
// lines, which are then consumed (index moves to the last one).
std::optional<THiveValue> ParseValue(const std::vector<std::string_view>& lines, std::size_t& index)
{
    std::string_view rest = Trim(lines[index]);
    THiveValue value;
    if (!rest.empty() && rest.front() == '@') {
        rest.remove_prefix(1);
    } else {
        auto name = ReadQuoted(rest);
        if (!name || !THive::IsValueName(name->first))
            return std::nullopt;
        value.Name = std::move(name->first);
        rest = name->second;
    }
    if (rest.empty() || rest.front() != '=')
        return std::nullopt;
    rest.remove_prefix(1);

    if (!rest.empty() && rest.front() == '"') {
        auto text = ReadQuoted(rest);
        // Trailing blanks were trimmed with the line, so anything left after the closing quote
        // makes the line invalid.
        if (!text || !text->second.empty())
            return std::nullopt;
        value.Type = REG_SZ;
        // Puts back the closing zero byte that FormatValue leaves out: "abc" in quotes is stored
        // as four bytes.
        value.Data = std::move(text->first) + '\0';
        return value;
    }
    if (StartsWithText(rest, "dword:")) {
        const auto number = ParseHexNumber(rest.substr(6));
        if (!number)
            return std::nullopt;
        value.Type = REG_DWORD;
        AppendLittleEndian(value.Data, *number, 4);
        return value;
    }
    if (StartsWithText(rest, "hex:")) {
        value.Type = REG_BINARY;
        rest.remove_prefix(4);
    } else if (StartsWithText(rest, "hex(")) {
        const auto close = rest.find("):");
        // The type number is hexadecimal and stands between the brackets: in "hex(2):25" the close
        // is at 5, so one digit is taken from position 4.
        const auto type = close == std::string_view::npos ? std::nullopt : ParseHexNumber(rest.substr(4, close - 4));
        if (!type)
            return std::nullopt;
        value.Type = *type;
        rest.remove_prefix(close + 2);
    } else {
        return std::nullopt;
    }
    std::string hex(rest);
    // Each pass replaces the closing backslash with the next trimmed line, whose own backslash
    // keeps the loop going: "01,\" and "  02" join to "01,02". On failure index stays on the last
    // line joined, so Parse still reads the line that broke the data.
    while (!hex.empty() && hex.back() == '\\') {
        hex.pop_back();
        // A section or value line cut short by damage is no continuation.
        if (index + 1 == lines.size() || StartsLine(Trim(lines[index + 1])))
            return std::nullopt;
        hex += Trim(lines[++index]);
    }
    auto bytes = ParseHexBytes(hex);
    if (!bytes)
        return std::nullopt;
    value.Data = std::move(*bytes);
    return value;
}

int Rank(char c)
{
    // The backslash ranks below every other byte, even zero, which is why the others are raised by
    // one. Otherwise "A B" would sort between "A" and "A\B" and part a key from its subkeys.
    return c == '\\' ? 0 : static_cast<unsigned char>(UpperAscii(c)) + 1;
}

} // namespace

bool TKeyPathOrder::operator()(std::string_view left, std::string_view right) const
{
    // Paths that differ only in ASCII case are equivalent here, so they share one map entry and
    // the first spelling stays.
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
        [](char a, char b) { return Rank(a) < Rank(b); });
}

bool THive::IsKeyPath(std::string_view path)
{
    auto slash = path.find('\\');
    if (!CanonicalHiveName(path.substr(0, slash)))
        return false;
    // Checks one name per backslash, so a trailing or doubled backslash yields an empty name and
    // fails.
    while (slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('\\');
        const auto name = path.substr(0, slash);
        if (name.empty() || !Holdable(name))
            return false;
    }
    return true;
}

bool THive::IsValueName(std::string_view name)
{
    return Holdable(name);
}

THive THive::Parse(std::string_view text)
{
    THive hive;
    const auto lines = LineViews(text);
    std::optional<std::string> key;
    bool headerSeen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = Trim(lines[i]);
        if (line.empty())
            continue;
        // Only the first line that is not blank can be the header. Any other text there marks the
        // damage but is still read below, so a file without its header keeps its first key.
        if (!headerSeen) {
            headerSeen = true;
            if (line == kHeader)
                continue;
            hive.damaged_ = true;
        }
        if (line.front() == ';')
            continue;
        if (line.front() == '[') {
            // A bad section line clears the key, so the values under it count as damage instead of
            // landing in the section before.
            key = line.back() == ']' ? CanonicalKeyPath(line.substr(1, line.size() - 2)) : std::nullopt;
            if (key)
                hive.CreateKey(*key);
            else
                hive.damaged_ = true;
            continue;
        }
        // Runs even when there is no key, so that continuation lines are consumed along with their
        // value.
        auto value = ParseValue(lines, i);
        if (value && key)
            hive.SetValue(*key, value->Name, value->Type, std::move(value->Data));
        else
            hive.damaged_ = true;
    }
    return hive;
}

std::string THive::Format() const
{
    std::string text(kHeader);
    text += kLineEnd;
    // Keys without values are written too, or they would be lost on the next Parse.
    for (const auto& [path, values] : keys_) {
        text += kLineEnd;
        text += '[' + path + ']';
        text += kLineEnd;
        for (const auto& value : values) {
            text += FormatValue(value);
            text += kLineEnd;
        }
    }
    text += kLineEnd;
    return text;
}

bool THive::HasKey(std::string_view path) const
{
    // A bare hive name counts as existing even when the map has no entry for it, as in an empty
    // hive.
    return keys_.contains(path) || (path.find('\\') == std::string_view::npos && CanonicalHiveName(path));
}

bool THive::CreateKey(std::string_view path)
{
    bool added = false;
    // Visits each prefix from the hive name down, so a stored key has all its parents stored. For
    // "HKEY_USERS\A\B" these are "HKEY_USERS", "HKEY_USERS\A" and the full path. The return comes
    // before end + 1 could wrap around npos.
    for (auto end = path.find('\\');; end = path.find('\\', end + 1)) {
        const auto partial = path.substr(0, end);
        if (!keys_.contains(partial)) {
            keys_.emplace(std::string(partial), std::vector<THiveValue>{});
            added = true;
        }
        if (end == std::string_view::npos)
            return added;
    }
}

const THiveValue* THive::FindValue(std::string_view path, std::string_view name) const
{
    const auto key = keys_.find(path);
    if (key == keys_.end())
        return nullptr;
    const auto value = std::find_if(key->second.begin(), key->second.end(),
        [name](const THiveValue& v) { return SameText(v.Name, name); });
    // The pointer leads into the key's vector, so it must not be used after the hive is changed or
    // destroyed.
    return value == key->second.end() ? nullptr : &*value;
}

void THive::SetValue(std::string_view path, std::string_view name, std::uint32_t type, std::string data)
{
    // Creating the key first guarantees that the find below succeeds.
    CreateKey(path);
    auto& values = keys_.find(path)->second;
    const auto value = std::find_if(values.begin(), values.end(),
        [name](const THiveValue& v) { return SameText(v.Name, name); });
    if (value == values.end()) {
        values.push_back({std::string(name), type, std::move(data)});
    } else {
        // The value keeps its place and the first spelling of its name; only type and data change.
        value->Type = type;
        value->Data = std::move(data);
    }
}

} // namespace quillory
