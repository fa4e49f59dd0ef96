/*
 * Maps a value path to a key and a value name, then does one typed read or write through a
 * TRegistry that lives only for that call, whose destructor closes the key. FullKey joins the
 * prefix Key with the path's leading pieces, and PathValueName supplies the name. Both split the
 * path with the shared splitter_, and binary reads share binaryBuffer_, so one object must not be
 * used from two threads at once.
 */
#include "platform/registry/RegistryEnhanced.h"

#include "platform/registry/Registry.h"
#include "text/LittleEndian.h"

#include <bit>
#include <exception>
#include <span>

namespace quillory {

using namespace winreg;

REGSAM AccessMask(TAccess access)
{
    switch (access) {
    case kRead:
        return KEY_READ;
    case kWrite:
        return KEY_WRITE;
    case kExecute:
        return KEY_EXECUTE;
    case kAllAccess:
        break;
    }
    // A number outside the enumeration ends here too and gets full access.
    return KEY_ALL_ACCESS;
}

HKEY RootKeyHandle(TRootKey rootKey)
{
    switch (rootKey) {
    case hkClassesRoot:
        return HKEY_CLASSES_ROOT;
    case hkCurrentConfig:
        return HKEY_CURRENT_CONFIG;
    case hkDynData:
        return HKEY_DYN_DATA;
    case hkLocalMachine:
        return HKEY_LOCAL_MACHINE;
    case hkUsers:
        return HKEY_USERS;
    case hkCurrentUser:
        break;
    }
    return HKEY_CURRENT_USER;
}

TRegistryEnhanced::TRegistryEnhanced()
{
    splitter_.BreakString = "\\";
}

std::string TRegistryEnhanced::CleanKey(std::string_view key)
{
    if (!key.empty() && key.back() == '\\')
        key.remove_suffix(1);
    // The size test keeps a last lone backslash: two backslashes shrink to one above, and that one
    // stays.
    if (key.size() > 1 && key.front() == '\\')
        key.remove_prefix(1);
    return std::string(key);
}

// The result refers to the splitter's own list, which the next call refills, so callers must
// finish with it first.
const std::vector<std::string>& TRegistryEnhanced::Pieces(std::string_view valuePath)
{
    splitter_.BaseString = valuePath;
    splitter_.BreakApart();
    return splitter_.StringList;
}

std::string TRegistryEnhanced::PathKey(std::string_view valuePath)
{
    const auto& pieces = Pieces(valuePath);
    std::string key;
    // Comparing i + 1 avoids subtracting from an unsigned size. "\A\B\Open\" gives "\A\B".
    for (std::size_t i = 0; pieces.size() >= 2 && i + 1 < pieces.size(); ++i)
        key += '\\' + pieces[i];
    return key;
}

std::string TRegistryEnhanced::PathValueName(std::string_view valuePath)
{
    const auto& pieces = Pieces(valuePath);
    // A single piece keeps its backslashes: "Open\" names the value "Open\", which lies directly
    // in Key because PathKey is then empty.
    return pieces.size() >= 2 ? pieces.back() : std::string(valuePath);
}

std::string TRegistryEnhanced::FullKey(std::string_view valuePath)
{
    // The leading backslash makes OpenKey start from the root hive. Key "\Software\" with the path
    // "\A\Open" gives "\Software\A".
    return '\\' + CleanKey(Key) + PathKey(valuePath);
}

TVariant TRegistryEnhanced::ReadValue(std::string_view valuePath)
{
    // Whatever cannot be read counts as nothing stored: a value too long for
    // the buffer, or one that another program changed between two reads.
    try {
        return ReadStoredValue(valuePath);
    } catch (const std::exception&) {
        return {};
    }
}

TVariant TRegistryEnhanced::ReadStoredValue(std::string_view valuePath)
{
    if (Key.empty())
        return {};
    TRegistry registry(AccessMask(Access));
    registry.SetRootKey(RootKeyHandle(RootKey));
    if (!registry.OpenKey(FullKey(valuePath), false))
        return {};
    const auto name = PathValueName(valuePath);
    const auto info = registry.GetDataInfo(name);
    if (!info)
        return {};
    switch (info->RegData) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return registry.ReadString(name);
    case REG_DWORD:
        if (info->DataSize != 4)
            return {};
        return registry.ReadInteger(name);
    case REG_BINARY: {
        // The buffer outlives the call, so old bytes must go before a short value is read: the two
        // bytes 01 02 then give 513.
        binaryBuffer_.fill(0);
        registry.ReadBinaryData(name, binaryBuffer_);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadLittleEndian(std::span(binaryBuffer_).first(4))));
    }
    default:
        return {};
    }
}

void TRegistryEnhanced::WriteValue(std::string_view valuePath, const TVariant& value)
{
    if (Key.empty())
        return;
    TRegistry registry(AccessMask(Access));
    registry.SetRootKey(RootKeyHandle(RootKey));
    // Opening with creation asks for all rights, so Access has no effect on writes.
    if (!registry.OpenKey(FullKey(valuePath), true))
        return;
    const auto name = PathValueName(valuePath);
    // The kinds stored as REG_BINARY do not come back as written, since ReadValue takes their
    // first four bytes as an integer: a currency of 15000 TenThousandths reads as 15000, the
    // double 1.0 as 0.
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        registry.WriteInteger(name, *integer);
    else if (const auto* boolean = std::get_if<bool>(&value))
        registry.WriteInteger(name, *boolean ? 1 : 0);
    else if (const auto* text = std::get_if<std::string>(&value))
        registry.WriteString(name, *text);
    else if (const auto* real = std::get_if<double>(&value))
        registry.WriteBinaryData(name, LittleEndianBytes<8>(std::bit_cast<std::uint64_t>(*real)));
    else if (const auto* currency = std::get_if<TCurrency>(&value))
        registry.WriteBinaryData(name, LittleEndianBytes<8>(static_cast<std::uint64_t>(currency->TenThousandths)));
    else if (const auto* dateTime = std::get_if<TDateTime>(&value))
        registry.WriteBinaryData(name, LittleEndianBytes<8>(std::bit_cast<std::uint64_t>(dateTime->Days)));
}

} // namespace quillory
