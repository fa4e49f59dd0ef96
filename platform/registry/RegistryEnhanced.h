#pragma once

#include "platform/registry/BrkApart.h"
#include "platform/registry/RegistryVariant.h"
#include "platform/registry/Win32Registry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillory {

/// The access right asked for when an existing key is opened for reading.
enum TAccess : int { kRead, kWrite, kExecute, kAllAccess };

/// The hive in which the keys lie (alphabetical, not in the order of the hive handles).
enum TRootKey : int { hkClassesRoot, hkCurrentConfig, hkCurrentUser, hkDynData, hkLocalMachine, hkUsers };

/// The Win32 access mask of @p access (kExecute asks for the same as kRead).
winreg::REGSAM AccessMask(TAccess access);

/// The predefined Win32 hive of @p rootKey.
winreg::HKEY RootKeyHandle(TRootKey rootKey);

/// Reads and writes single registry values addressed by a value path such as
/// "\Tamberlow\Lumivex\Directory\Open\": all of it but the last piece names a
/// key below the prefix Key, the last piece names the value. Every operation
/// opens its key, handles one value and closes the key again.
class TRegistryEnhanced {
public:
    TAccess Access = kAllAccess;     ///< rights asked for when reading
    std::string Key;                 ///< key prefix, such as "\Software"
    TRootKey RootKey = hkCurrentUser; ///< hive of every key

    TRegistryEnhanced();

    /// The value that @p valuePath names: text for REG_SZ and REG_EXPAND_SZ
    /// (cut at its first zero byte, unexpanded), the integer for REG_DWORD,
    /// and for REG_BINARY the signed integer of its first four bytes (least
    /// significant first; missing bytes count as zero). Empty when Key is
    /// empty, when the key or value is missing or cannot be read, and for any
    /// other type, and for anything that cannot be read, such as a binary value
    /// longer than 256 bytes. Never creates a key; never throws.
    TVariant ReadValue(std::string_view valuePath);

    /// Stores @p value under @p valuePath, creating every missing key: integers
    /// and Booleans (1 or 0) as REG_DWORD, text as REG_SZ, floating-point,
    /// currency and date-time as their 8 little-endian bytes in REG_BINARY.
    /// Other kinds store nothing. Does nothing when Key is empty or the key
    /// cannot be created. Raises ERegistryException when the value cannot be
    /// stored.
    void WriteValue(std::string_view valuePath, const TVariant& value);

    /// @p key without one trailing "\" and then, when longer than one
    /// character, without one leading "\".
    static std::string CleanKey(std::string_view key);

    /// The key part of @p valuePath: "\" before every piece but the last,
    /// empty pieces dropped; empty with fewer than two pieces.
    std::string PathKey(std::string_view valuePath);

    /// The value name of @p valuePath: its last piece, or with fewer than two
    /// pieces the whole path unchanged.
    std::string PathValueName(std::string_view valuePath);

private:
    TVariant ReadStoredValue(std::string_view valuePath);
    const std::vector<std::string>& Pieces(std::string_view valuePath);
    std::string FullKey(std::string_view valuePath);

    TBrkApart splitter_;
    std::array<std::uint8_t, 256> binaryBuffer_{};
};

} // namespace quillory
