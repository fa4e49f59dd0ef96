#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

/// One stored registry value: its name ("" for the default value), its
/// registry type and its data bytes, all kept exactly as they were set.
struct THiveValue {
    std::string Name;
    std::uint32_t Type = 0;
    std::string Data;

    bool operator==(const THiveValue&) const = default;
};

/// Orders key paths as a tree (a key right before its subkeys) with ASCII
/// letters compared without case, the way the registry compares key names.
struct TKeyPathOrder {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const;
};

/// Keys by full path ("HKEY_CURRENT_USER\Software"), each with its values in
/// the order they were first stored.
using THiveKeys = std::map<std::string, std::vector<THiveValue>, TKeyPathOrder>;

/// The keys and values of a hive file in the REGEDIT4 export format, so a
/// person can read the file and a Windows registry could import it.
///
/// Texts are bytes. A value that the quoted form cannot hold (a line break, a
/// zero byte inside) is written in the hex form of its type and reads back the
/// same. Key and value names compare without case.
class THive {
public:
    /// Reads hive file text. Lines that cannot be understood are skipped and
    /// mark the hive damaged; every line that can be understood still counts.
    static THive Parse(std::string_view text);

    /// The file text of the hive, lines ending in CR LF.
    std::string Format() const;

    /// Whether Parse met text it could not understand.
    bool Damaged() const { return damaged_; }

    /// Whether @p path is a well-formed full key path: a known hive name, then
    /// non-empty names joined by "\", none holding a line break or a zero byte.
    static bool IsKeyPath(std::string_view path);

    /// Whether a value may carry @p name: no line break, no zero byte.
    static bool IsValueName(std::string_view name);

    /// Whether the key at full path @p path exists (a hive itself always does).
    bool HasKey(std::string_view path) const;

    /// Adds the key at @p path (a valid key path) and every missing key above
    /// it. Returns whether anything was added.
    bool CreateKey(std::string_view path);

    /// The value @p name of the key at @p path, or nullptr when there is none.
    const THiveValue* FindValue(std::string_view path, std::string_view name) const;

    /// Stores a value under the key at @p path (a valid key path, created when
    /// missing), replacing a value of the same name whatever its former type.
    /// @p name must pass IsValueName.
    void SetValue(std::string_view path, std::string_view name, std::uint32_t type, std::string data);

    /// Every key with its values.
    const THiveKeys& Keys() const { return keys_; }

private:
    THiveKeys keys_;
    bool damaged_ = false;
};

} // namespace quillory
