#pragma once

#include <cstdint>
#include <string_view>

/// The Win32 registry calls Quillory makes, over the current user's hive file
/// (see HiveFile.h). Only HKEY_CURRENT_USER exists: keys of any other hive
/// cannot be opened. Nothing is cached: every call reads the file afresh, and
/// every change rewrites it under a lock, so concurrent writers lose nothing.
namespace quillory::winreg {

using LONG = std::int32_t;
using DWORD = std::uint32_t;
using REGSAM = std::uint32_t;

/// A handle of an open key, or one of the predefined hives. Zero is no key.
enum class HKEY : std::uint32_t {};

inline constexpr HKEY HKEY_CLASSES_ROOT{0x80000000};
inline constexpr HKEY HKEY_CURRENT_USER{0x80000001};
inline constexpr HKEY HKEY_LOCAL_MACHINE{0x80000002};
inline constexpr HKEY HKEY_USERS{0x80000003};
inline constexpr HKEY HKEY_CURRENT_CONFIG{0x80000005};
inline constexpr HKEY HKEY_DYN_DATA{0x80000006};

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_EXECUTE = 0x20019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_MORE_DATA = 234;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

/// Opens the existing key @p subKey below @p key ("" opens @p key again) with
/// the rights of @p desired. ERROR_FILE_NOT_FOUND when it does not exist,
/// ERROR_ACCESS_DENIED for a hive other than the current user's,
/// ERROR_BAD_PATHNAME for a path with an empty name or a line break.
LONG RegOpenKeyExA(HKEY key, std::string_view subKey, REGSAM desired, HKEY& result);

/// Opens @p subKey below @p key, creating every missing key of the path.
/// @p disposition, when given, tells whether the key was created or existed.
/// ERROR_WRITE_FAULT when the hive file cannot be written.
LONG RegCreateKeyExA(HKEY key, std::string_view subKey, REGSAM desired, HKEY& result,
    DWORD* disposition = nullptr);

/// Tells the type and size of the value @p name ("" for the default value) and,
/// when @p data is given, copies its bytes there. @p dataSize holds the room at
/// @p data and receives the size; too little room gives ERROR_MORE_DATA.
/// ERROR_ACCESS_DENIED when the key was opened without KEY_QUERY_VALUE,
/// ERROR_FILE_NOT_FOUND when there is no such value.
LONG RegQueryValueExA(HKEY key, std::string_view name, DWORD* type, std::uint8_t* data, DWORD* dataSize);

/// Stores @p dataSize bytes of @p data as the value @p name of type @p type,
/// replacing a value of that name. ERROR_ACCESS_DENIED when the key was opened
/// without KEY_SET_VALUE, ERROR_INVALID_PARAMETER for a name with a line break
/// or a zero byte, ERROR_WRITE_FAULT when the hive file cannot be written.
LONG RegSetValueExA(HKEY key, std::string_view name, DWORD type, const std::uint8_t* data, DWORD dataSize);

/// Frees a handle from RegOpenKeyExA or RegCreateKeyExA.
LONG RegCloseKey(HKEY key);

} // namespace quillory::winreg
