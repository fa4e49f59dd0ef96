#pragma once

#include "platform/registry/Win32Registry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillory {

/// A value's registry type and data size, as TRegistry::GetDataInfo tells them.
struct TRegDataInfo {
    winreg::DWORD RegData = winreg::REG_NONE;
    winreg::DWORD DataSize = 0;
};

/// The registry accessor of the class library: one current key at a time,
/// opened by path below a root hive, with typed reads and writes of its values.
/// Reads and writes that fail raise ERegistryException.
class TRegistry {
public:
    /// An accessor on HKEY_CURRENT_USER asking for @p access, no key open.
    explicit TRegistry(winreg::REGSAM access = winreg::KEY_ALL_ACCESS);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    winreg::HKEY RootKey() const { return rootKey_; }
    /// Sets the hive that paths start from; closes the current key.
    void SetRootKey(winreg::HKEY rootKey);

    winreg::REGSAM Access() const { return access_; }
    /// Sets the rights asked for when an existing key is opened.
    void SetAccess(winreg::REGSAM access) { access_ = access; }

    /// The open key, or HKEY{} when none is open.
    winreg::HKEY CurrentKey() const { return currentKey_; }
    /// The path of the open key below the root hive.
    const std::string& CurrentPath() const { return currentPath_; }

    /// Opens @p key and makes it the current key. A path beginning with "\"
    /// runs from the root hive, any other from the current key when one is
    /// open. With @p canCreate every missing key of the path is created and the
    /// key is opened with all rights; without, an existing key is opened with
    /// the rights of Access. On failure the current key stays as it was.
    bool OpenKey(std::string_view key, bool canCreate);

    /// Closes the current key, if any.
    void CloseKey();

    /// The type and size of the value @p name of the current key; nothing when
    /// it cannot be queried.
    std::optional<TRegDataInfo> GetDataInfo(std::string_view name) const;

    /// The REG_DWORD value @p name. Raises when it is missing or of another type.
    std::int32_t ReadInteger(std::string_view name) const;

    /// The REG_SZ or REG_EXPAND_SZ value @p name, cut at its first zero byte,
    /// unexpanded; empty when missing. Raises for a value of another type.
    std::string ReadString(std::string_view name) const;

    /// Copies the REG_BINARY value @p name into @p buffer and returns its size;
    /// 0 when missing. Raises for a value of another type or one larger than
    /// @p buffer.
    std::size_t ReadBinaryData(std::string_view name, std::span<std::uint8_t> buffer) const;

    /// Stores @p value as the REG_DWORD value @p name.
    void WriteInteger(std::string_view name, std::int32_t value);
    /// Stores @p value, closed by a zero byte, as the REG_SZ value @p name.
    void WriteString(std::string_view name, std::string_view value);
    /// Stores @p data as the REG_BINARY value @p name.
    void WriteBinaryData(std::string_view name, std::span<const std::uint8_t> data);

private:
    struct StoredValue {
        winreg::DWORD Type = winreg::REG_NONE;
        std::string Data;
    };
    std::optional<StoredValue> Query(std::string_view name) const;
    void Store(std::string_view name, winreg::DWORD type, std::string_view data);

    winreg::HKEY rootKey_ = winreg::HKEY_CURRENT_USER;
    winreg::REGSAM access_;
    winreg::HKEY currentKey_{};
    std::string currentPath_;
};

} // namespace quillory
