/*
 * Keeps one open key handle together with its path and runs typed reads and writes on it.
 * SetRootKey and OpenKey choose the key. The typed reads fetch type and bytes together through
 * Query and check the type before decoding; the writes encode their value to bytes and pass them
 * to Store. A failed open is reported as false, a wrong type or a failed store as an
 * ERegistryException.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryError.h"
#include "text/LittleEndian.h"

#include <algorithm>

namespace quillory {

using namespace winreg;

namespace {

std::string Quoted(std::string_view name)
{
    return "\"" + std::string(name) + "\"";
}

ERegistryException InvalidType(std::string_view name)
{
    return ERegistryException("Invalid data type for registry value " + Quoted(name));
}

} // namespace

TRegistry::TRegistry(REGSAM access) : access_(access) {}

TRegistry::~TRegistry()
{
    CloseKey();
}

void TRegistry::SetRootKey(HKEY rootKey)
{
    // A key left open from the old hive would otherwise serve as the base of the next relative
    // path.
    CloseKey();
    rootKey_ = rootKey;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate)
{
    const bool absolute = !key.empty() && key.front() == '\\';
    const std::string_view subKey = absolute ? key.substr(1) : key;
    // With "Software" as the current path, "A" opens "Software\A", while "\A" opens "A" below the
    // root hive.
    const bool fromCurrent = !absolute && currentKey_ != HKEY{};
    const HKEY base = fromCurrent ? currentKey_ : rootKey_;
    HKEY opened{};
    const LONG result = canCreate ? RegCreateKeyExA(base, subKey, KEY_ALL_ACCESS, opened)
                                  : RegOpenKeyExA(base, subKey, access_, opened);
    if (result != ERROR_SUCCESS)
        return false;
    std::string path(subKey);
    if (fromCurrent)
        path = subKey.empty() ? currentPath_ : currentPath_ + '\\' + path;
    // The old key is closed only once the new one is open, which keeps it current after a failure.
    // The new path has to be complete by now, because CloseKey clears currentPath_.
    CloseKey();
    currentKey_ = opened;
    currentPath_ = std::move(path);
    return true;
}

void TRegistry::CloseKey()
{
    if (currentKey_ != HKEY{})
        RegCloseKey(currentKey_);
    currentKey_ = HKEY{};
    currentPath_.clear();
}

std::optional<TRegDataInfo> TRegistry::GetDataInfo(std::string_view name) const
{
    TRegDataInfo info;
    if (RegQueryValueExA(currentKey_, name, &info.RegData, nullptr, &info.DataSize) != ERROR_SUCCESS)
        return std::nullopt;
    return info;
}

std::optional<TRegistry::StoredValue> TRegistry::Query(std::string_view name) const
{
    // Each round asks for the size first and then fetches that many bytes, starting over with a
    // fresh StoredValue.
    for (;;) {
        StoredValue value;
        DWORD size = 0;
        if (RegQueryValueExA(currentKey_, name, &value.Type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        value.Data.resize(size);
        const LONG result = RegQueryValueExA(currentKey_, name, &value.Type,
            reinterpret_cast<std::uint8_t*>(value.Data.data()), &size);
        // Another process may have grown the value in between: ask again.
        if (result == ERROR_MORE_DATA)
            continue;
        if (result != ERROR_SUCCESS)
            return std::nullopt;
        // The second call sets size to the bytes it delivered, which are fewer when the value
        // shrank between the two calls.
        value.Data.resize(size);
        return value;
    }
}

std::int32_t TRegistry::ReadInteger(std::string_view name) const
{
    const auto value = Query(name);
    if (!value)
        throw ERegistryException("Cannot read registry value " + Quoted(name));
    if (value->Type != REG_DWORD || value->Data.size() != 4)
        throw InvalidType(name);
    // The detour through the unsigned type keeps the bit pattern, so the bytes FF FF FF FF read as
    // -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(value->Data)));
}

std::string TRegistry::ReadString(std::string_view name) const
{
    const auto value = Query(name);
    if (!value)
        return {};
    if (value->Type != REG_SZ && value->Type != REG_EXPAND_SZ)
        throw InvalidType(name);
    // Without a zero byte find returns npos, and substr then keeps the whole text.
    return value->Data.substr(0, value->Data.find('\0'));
}

std::size_t TRegistry::ReadBinaryData(std::string_view name, std::span<std::uint8_t> buffer) const
{
    const auto value = Query(name);
    if (!value)
        return 0;
    // Checked before the copy, so a throw leaves the buffer untouched. After a shorter value, the
    // bytes past the returned size keep their earlier content.
    if (value->Type != REG_BINARY || value->Data.size() > buffer.size())
        throw InvalidType(name);
    std::copy(value->Data.begin(), value->Data.end(), reinterpret_cast<char*>(buffer.data()));
    return value->Data.size();
}

void TRegistry::Store(std::string_view name, DWORD type, std::string_view data)
{
    if (RegSetValueExA(currentKey_, name, type, reinterpret_cast<const std::uint8_t*>(data.data()),
            static_cast<DWORD>(data.size()))
        != ERROR_SUCCESS)
        throw ERegistryException("Cannot store registry value " + Quoted(name));
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value)
{
    std::string data;
    AppendLittleEndian(data, static_cast<std::uint32_t>(value), 4);
    Store(name, REG_DWORD, data);
}

void TRegistry::WriteString(std::string_view name, std::string_view value)
{
    // The zero byte counts in the stored size: "ab" takes three bytes.
    Store(name, REG_SZ, std::string(value) + '\0');
}

void TRegistry::WriteBinaryData(std::string_view name, std::span<const std::uint8_t> data)
{
    Store(name, REG_BINARY, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

} // namespace quillory
