/*
 * Answers Win32-style registry calls from the current user's hive file. Opening or creating a key
 * turns a handle and a subkey into a full path, checks it and stores it with the requested rights
 * in the handle table. Queries and changes look the handle up again and test those rights before
 * they touch the hive. A handle stands for a path and rights only, so it holds no hive data, and
 * the table's mutex is not held while the hive is loaded or updated.
 */
#include "platform/registry/Win32Registry.h"

#include "platform/registry/HiveFile.h"

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace quillory::winreg {

namespace {

constexpr std::string_view kCurrentUser = "HKEY_CURRENT_USER";

struct OpenKey {
    std::string Path; // full path from the hive name
    REGSAM Access = 0;
};

// The keys handed out by RegOpenKeyExA and RegCreateKeyExA until closed.
class HandleTable {
public:
    HKEY Add(OpenKey key)
    {
        const std::lock_guard guard(mutex_);
        // Closing a key does not free its number for the next Add, so a stale handle is not soon
        // mistaken for a newer key.
        const auto handle = next_++;
        keys_.emplace(handle, std::move(key));
        return HKEY{handle};
    }
    // Returns a copy, because another thread may remove the entry once the lock is released.
    std::optional<OpenKey> Find(HKEY key) const
    {
        const std::lock_guard guard(mutex_);
        const auto found = keys_.find(static_cast<std::uint32_t>(key));
        return found == keys_.end() ? std::nullopt : std::optional(found->second);
    }
    bool Remove(HKEY key)
    {
        const std::lock_guard guard(mutex_);
        return keys_.erase(static_cast<std::uint32_t>(key)) == 1;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::uint32_t, OpenKey> keys_;
    std::uint32_t next_ = 1;
};

HandleTable& Handles()
{
    // Never destroyed: accessors that live until the program ends close
    // their keys after every other static is gone.
    static HandleTable* const table = new HandleTable;
    return *table;
}

THiveFile CurrentUserHive()
{
    return THiveFile(CurrentUserHivePath());
}

bool IsPredefined(HKEY key)
{
    // The predefined hives have the top bit set, while the table counts its handles up from 1.
    return (static_cast<std::uint32_t>(key) & 0x80000000u) != 0;
}

// The open key behind a handle, or the error that the handle gives.
LONG Resolve(HKEY key, OpenKey& open)
{
    // Must come before the IsPredefined test, which matches this hive as well and would deny it.
    if (key == HKEY_CURRENT_USER) {
        open = {std::string(kCurrentUser), KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    if (IsPredefined(key))
        return ERROR_ACCESS_DENIED;
    auto found = Handles().Find(key);
    if (!found)
        return ERROR_INVALID_HANDLE;
    open = std::move(*found);
    return ERROR_SUCCESS;
}

// The full path of subKey below the open key, checked; or the error.
LONG SubKeyPath(HKEY key, std::string_view subKey, std::string& path)
{
    OpenKey base;
    if (const auto error = Resolve(key, base); error != ERROR_SUCCESS)
        return error;
    // The joined path is checked as a whole, so a subkey that starts or ends with a backslash
    // fails through the empty name it makes.
    path = subKey.empty() ? base.Path : base.Path + '\\' + std::string(subKey);
    return THive::IsKeyPath(path) ? ERROR_SUCCESS : ERROR_BAD_PATHNAME;
}

} // namespace

LONG RegOpenKeyExA(HKEY key, std::string_view subKey, REGSAM desired, HKEY& result)
{
    std::string path;
    if (const auto error = SubKeyPath(key, subKey, path); error != ERROR_SUCCESS)
        return error;
    if (!CurrentUserHive().Load().HasKey(path))
        return ERROR_FILE_NOT_FOUND;
    // The rights are only recorded here; the query and set calls enforce them. The result is left
    // untouched on every error path.
    result = Handles().Add({std::move(path), desired});
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY key, std::string_view subKey, REGSAM desired, HKEY& result, DWORD* disposition)
{
    std::string path;
    if (const auto error = SubKeyPath(key, subKey, path); error != ERROR_SUCCESS)
        return error;
    const THiveFile hive = CurrentUserHive();
    bool created = false;
    // An existing key is opened without going through Update. The flag comes from CreateKey inside
    // the callback, so it reports what was really added to the stored hive.
    if (!hive.Load().HasKey(path)
        && !hive.Update([&](THive& stored) {
               created = stored.CreateKey(path);
               return created;
           }))
        return ERROR_WRITE_FAULT;
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    result = Handles().Add({std::move(path), desired});
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, std::string_view name, DWORD* type, std::uint8_t* data, DWORD* dataSize)
{
    OpenKey open;
    if (const auto error = Resolve(key, open); error != ERROR_SUCCESS)
        return error;
    if ((open.Access & KEY_QUERY_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    // The hive stays in a local because FindValue returns a pointer into it, which is needed until
    // the bytes are copied.
    const THive hive = CurrentUserHive().Load();
    const THiveValue* value = hive.FindValue(open.Path, name);
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = value->Type;
    const auto size = static_cast<DWORD>(value->Data.size());
    // Too little room copies nothing but reports the size needed: 5 bytes of data with room for 4
    // set the size to 5. The type has already been given by then.
    if (data != nullptr && *dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr)
        std::memcpy(data, value->Data.data(), size);
    if (dataSize != nullptr)
        *dataSize = size;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, std::string_view name, DWORD type, const std::uint8_t* data, DWORD dataSize)
{
    OpenKey open;
    if (const auto error = Resolve(key, open); error != ERROR_SUCCESS)
        return error;
    if ((open.Access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    // Null data is accepted only with size zero, which stores an empty value.
    if (!THive::IsValueName(name) || (data == nullptr && dataSize != 0))
        return ERROR_INVALID_PARAMETER;
    const std::string bytes = data == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(data), dataSize);
    const bool stored = CurrentUserHive().Update([&](THive& hive) {
        // SetValue creates the key again if it has gone from the file since the handle was opened.
        hive.SetValue(open.Path, name, type, bytes);
        return true;
    });
    return stored ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegCloseKey(HKEY key)
{
    // Closing a predefined hive succeeds without touching the table; closing another handle twice
    // fails the second time.
    if (IsPredefined(key) || Handles().Remove(key))
        return ERROR_SUCCESS;
    return ERROR_INVALID_HANDLE;
}

} // namespace quillory::winreg
