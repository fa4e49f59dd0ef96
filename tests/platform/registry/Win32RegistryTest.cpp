/*
 * Exercises the registry functions that follow the Win32 calls, RegCreateKeyExA, RegOpenKeyExA,
 * RegSetValueExA, RegQueryValueExA and RegCloseKey, on a temporary hive file. The tests obtain a
 * key handle, work through it and check the returned error code, then often parse the file to see
 * what was stored. Several also check that a refused call leaves no file or an unchanged one.
 * Handles are closed by hand, since nothing in the fixture does it.
 */
#include "platform/registry/Win32Registry.h"

#include "platform/registry/RegistryHive.h"
#include "tests/support/TempHive.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

using namespace winreg;
using namespace std::string_literals;

class Win32RegistryTest : public ::testing::Test {
protected:
    // Creates the key below the current user, or opens it if it is there. A failure is recorded
    // but does not stop the test, which then goes on with whatever handle came back.
    HKEY Create(std::string_view path, REGSAM access = KEY_ALL_ACCESS)
    {
        HKEY key{};
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, access, key), ERROR_SUCCESS);
        return key;
    }
    // Passes exactly the bytes of data, with no terminating zero added; strings bring their own,
    // as in "x\0"s.
    LONG Set(HKEY key, std::string_view name, DWORD type, std::string_view data)
    {
        return RegSetValueExA(key, name, type, reinterpret_cast<const std::uint8_t*>(data.data()),
            static_cast<DWORD>(data.size()));
    }

    testing::TempHive hive_;
};

TEST_F(Win32RegistryTest, OpeningAMissingKeyFailsAndWritesNothing)
{
    HKEY key{};
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tamberlow", KEY_READ, key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(hive_.Exists());
}

TEST_F(Win32RegistryTest, CreatingAKeyCreatesEveryKeyOfItsPathOnce)
{
    HKEY key{};
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tamberlow\\DontNotify", KEY_ALL_ACCESS, key,
                  &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    const THive stored = THive::Parse(hive_.Text());
    EXPECT_TRUE(stored.HasKey("HKEY_CURRENT_USER\\Software"));
    EXPECT_TRUE(stored.HasKey("HKEY_CURRENT_USER\\Software\\Tamberlow\\DontNotify"));

    // The same path in other case must find the existing key, not start a second tree beside it.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\tamberlow\\dontnotify", KEY_ALL_ACCESS, key,
                  &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    HKEY opened{};
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\TAMBERLOW", KEY_READ, opened), ERROR_SUCCESS);
    RegCloseKey(opened);
}

// These roots are refused whatever is asked: opening the root itself through an empty path,
// creating a key below it, or setting a value directly on the predefined handle.
TEST_F(Win32RegistryTest, KeysOfAnyOtherHiveCannotBeOpenedOrCreated)
{
    for (const HKEY root : {HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA}) {
        HKEY key{};
        EXPECT_EQ(RegOpenKeyExA(root, "", KEY_READ, key), ERROR_ACCESS_DENIED);
        EXPECT_EQ(RegCreateKeyExA(root, "Software", KEY_ALL_ACCESS, key), ERROR_ACCESS_DENIED);
        EXPECT_EQ(Set(root, "v", REG_SZ, "x\0"s), ERROR_ACCESS_DENIED);
    }
    EXPECT_FALSE(hive_.Exists());
}

TEST_F(Win32RegistryTest, ThePathsOfKeysMustBeWellFormed)
{
    // A leading, trailing or doubled backslash makes an empty part; a line break or zero byte
    // cannot stand in a section heading. The strings need the s suffix, or the last one would be
    // cut to a valid "Soft".
    for (const auto& path : {"\\Software"s, "Software\\"s, "Software\\\\Tamberlow"s, "Soft\nware"s, "Soft\0ware"s}) {
        HKEY key{};
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, key), ERROR_BAD_PATHNAME) << path;
        // Opening checks the form of the path first, so the answer is a bad path and not a missing
        // key.
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, KEY_READ, key), ERROR_BAD_PATHNAME) << path;
    }
    EXPECT_FALSE(hive_.Exists());
}

TEST_F(Win32RegistryTest, QueriesTellTypeAndSizeAndCopyTheBytes)
{
    const HKEY key = Create("Software\\Tamberlow");
    ASSERT_EQ(Set(key, "Open", REG_SZ, "/srv/www\0"s), ERROR_SUCCESS);

    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer the call reports only type and size. The size is 9: eight characters and
    // the terminating zero, which counts as data.
    ASSERT_EQ(RegQueryValueExA(key, "open", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 9u);

    std::uint8_t small[4] = {};
    // The size works both ways: it goes in as the room in the buffer and comes back as the size of
    // the value, even when the value does not fit.
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExA(key, "Open", &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 9u);

    std::uint8_t room[16] = {};
    // Must be set again, since the call before left the value's 9 there in place of the room.
    size = sizeof room;
    ASSERT_EQ(RegQueryValueExA(key, "Open", &type, room, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(room), size), "/srv/www\0"s);

    EXPECT_EQ(RegQueryValueExA(key, "Save", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Win32RegistryTest, TheRightsAskedForLimitWhatAKeyAllows)
{
    const HKEY all = Create("Software\\Tamberlow");
    ASSERT_EQ(Set(all, "v", REG_DWORD, "\x01\0\0\0"s), ERROR_SUCCESS);

    HKEY writeOnly{};
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tamberlow", KEY_WRITE, writeOnly), ERROR_SUCCESS);
    DWORD size = 0;
    // Even asking for the size alone counts as reading and needs the right to it.
    EXPECT_EQ(RegQueryValueExA(writeOnly, "v", nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Set(writeOnly, "w", REG_DWORD, "\x02\0\0\0"s), ERROR_SUCCESS);

    HKEY readOnly{};
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tamberlow", KEY_READ, readOnly), ERROR_SUCCESS);
    // The refusals depend on the handle and not on the key: this one reads a value that the
    // write-only handle stored.
    EXPECT_EQ(RegQueryValueExA(readOnly, "w", nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(Set(readOnly, "x", REG_DWORD, "\x03\0\0\0"s), ERROR_ACCESS_DENIED);
    for (const HKEY key : {all, writeOnly, readOnly})
        RegCloseKey(key);
}

TEST_F(Win32RegistryTest, KeysOpenBelowAnOpenKey)
{
    const HKEY software = Create("Software");
    HKEY tamberlow{};
    // The path is taken from the open key, so this creates Software\Tamberlow.
    ASSERT_EQ(RegCreateKeyExA(software, "Tamberlow", KEY_ALL_ACCESS, tamberlow), ERROR_SUCCESS);
    ASSERT_EQ(Set(tamberlow, "v", REG_SZ, "x\0"s), ERROR_SUCCESS);
    EXPECT_NE(THive::Parse(hive_.Text()).FindValue("HKEY_CURRENT_USER\\Software\\Tamberlow", "v"), nullptr);
    HKEY again{};
    // An empty path names the key that the handle already stands for.
    EXPECT_EQ(RegOpenKeyExA(tamberlow, "", KEY_READ, again), ERROR_SUCCESS);
    for (const HKEY key : {software, tamberlow, again})
        RegCloseKey(key);
}

TEST_F(Win32RegistryTest, NothingIsCachedBetweenCalls)
{
    const HKEY key = Create("Software\\Tamberlow");
    ASSERT_EQ(Set(key, "v", REG_DWORD, "\x01\0\0\0"s), ERROR_SUCCESS);
    // Replaces the file while the handle stays open, as someone with a text editor would.
    hive_.Write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tamberlow]\r\n\"v\"=\"edited by hand\"\r\n");
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExA(key, "v", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // Storing "w" must start from the file as it is now. Starting from an older copy would bring
    // back the dword in "v" and lose the edit.
    ASSERT_EQ(Set(key, "w", REG_DWORD, "\x02\0\0\0"s), ERROR_SUCCESS);
    EXPECT_EQ(THive::Parse(hive_.Text()).FindValue("HKEY_CURRENT_USER\\Software\\Tamberlow", "v")->Type, REG_SZ);
    RegCloseKey(key);
}

TEST_F(Win32RegistryTest, ANameThatTheFileCannotHoldIsRefused)
{
    const HKEY key = Create("Software");
    const std::string before = hive_.Text();
    // Names are one line in the file, so a line break is refused before anything is written; the
    // comparison below shows the text has not changed.
    EXPECT_EQ(Set(key, "two\nlines", REG_SZ, "x\0"s), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Set(key, "zero\0byte"s, REG_SZ, "x\0"s), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(hive_.Text(), before);
    RegCloseKey(key);
}

TEST_F(Win32RegistryTest, AHiveThatCannotBeWrittenFailsTheWrite)
{
    const HKEY key = Create("Software");
    // Has to come after Create, which still needs to write. From here on only reading is
    // permitted.
    std::filesystem::permissions(hive_.Path(), std::filesystem::perms::owner_read);
    EXPECT_EQ(Set(key, "v", REG_SZ, "x\0"s), ERROR_WRITE_FAULT);
    HKEY created{};
    // Creating a key has to write as well, so it fails with the same code as setting a value.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Other", KEY_ALL_ACCESS, created), ERROR_WRITE_FAULT);
    RegCloseKey(key);
}

// After closing, querying, setting and closing again all give ERROR_INVALID_HANDLE. An empty
// handle that was never opened gets the same answer.
TEST_F(Win32RegistryTest, AClosedHandleIsNoLongerValid)
{
    const HKEY key = Create("Software");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, "v", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(Set(key, "v", REG_SZ, "x\0"s), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY{}), ERROR_INVALID_HANDLE);
}

} // namespace
} // namespace quillory
