/*
 * Drives TRegistry, the class that keeps a current key and reads and writes values by kind,
 * against a temporary hive file. Tests open a key with OpenKey first, since reads and writes apply
 * to the current key, then compare the results with what the file holds. Some prepare the file by
 * hand through the fixture to get values that the Write methods would not produce. The last test
 * runs two processes on the same file to show that their writes do not overwrite each other.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryHive.h"
#include "tests/support/TempHive.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace quillory {
namespace {

using namespace winreg;
using namespace std::string_literals;

constexpr std::string_view kTamberlow = "HKEY_CURRENT_USER\\Software\\Tamberlow";

class RegistryTest : public ::testing::Test {
protected:
    // Parses the file afresh on each call, so it shows what was really written and not what the
    // registry object remembers. The result points into stored_ and holds only until the next
    // call; it is null if the value is missing.
    const THiveValue* Stored(std::string_view name)
    {
        stored_ = THive::Parse(hive_.Text());
        return stored_.FindValue(kTamberlow, name);
    }

    testing::TempHive hive_;
    THive stored_;
};

TEST_F(RegistryTest, StartsOnTheCurrentUserWithAllRightsAndNoKey)
{
    const TRegistry registry;
    EXPECT_EQ(registry.RootKey(), HKEY_CURRENT_USER);
    EXPECT_EQ(registry.Access(), KEY_ALL_ACCESS);
    EXPECT_EQ(registry.CurrentKey(), HKEY{});
}

// CurrentPath gives the path below the root, without the root's name or a leading backslash.
TEST_F(RegistryTest, PathsRunFromTheRootWithABackslashAndFromTheCurrentKeyWithout)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software", true));
    EXPECT_EQ(registry.CurrentPath(), "Software");
    // No leading backslash, so this opens a key below Software. With one it would have meant a key
    // directly under the root.
    ASSERT_TRUE(registry.OpenKey("Tamberlow", true));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Tamberlow");
    registry.WriteInteger("v", 1);
    EXPECT_NE(Stored("v"), nullptr);
    ASSERT_TRUE(registry.OpenKey("\\Software", false));
    EXPECT_EQ(registry.CurrentPath(), "Software");
}

TEST_F(RegistryTest, AFailedOpenKeepsTheCurrentKey)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Tamberlow", true));
    EXPECT_FALSE(registry.OpenKey("\\Software\\Missing", false));
    EXPECT_EQ(registry.CurrentPath(), "Software\\Tamberlow");
    // Writing proves that the key itself is still open, not just that its path is still
    // remembered.
    registry.WriteInteger("v", 1);
    EXPECT_NE(Stored("v"), nullptr);
}

// Only the current user's hive can be opened, and asking to create the key does not change that.
// OpenKey reports this by returning false, not by raising.
TEST_F(RegistryTest, AnotherRootHiveClosesTheKeyAndOpensNothing)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software", true));
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(registry.CurrentKey(), HKEY{});
    EXPECT_FALSE(registry.OpenKey("\\Software", true));
    EXPECT_FALSE(registry.OpenKey("\\Software", false));
}

TEST_F(RegistryTest, WrittenValuesReadBackByTheirKind)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Tamberlow", true));
    registry.WriteInteger("Number", -2);
    registry.WriteString("Text", "C:\\Web");
    const std::array<std::uint8_t, 3> bytes = {1, 2, 3};
    registry.WriteBinaryData("Blob", bytes);

    EXPECT_EQ(registry.ReadInteger("Number"), -2);
    // The integer is stored as 32 bits in two's complement, lowest byte first: -2 is fffffffe, so
    // the bytes are fe ff ff ff.
    EXPECT_EQ(*Stored("Number"), (THiveValue{"Number", REG_DWORD, "\xfe\xff\xff\xff"s}));
    EXPECT_EQ(registry.ReadString("Text"), "C:\\Web");
    EXPECT_EQ(*Stored("Text"), (THiveValue{"Text", REG_SZ, "C:\\Web\0"s}));
    std::array<std::uint8_t, 3> read{};
    EXPECT_EQ(registry.ReadBinaryData("Blob", read), 3u);
    EXPECT_EQ(read, bytes);
    const auto info = registry.GetDataInfo("Blob");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->RegData, REG_BINARY);
    EXPECT_EQ(info->DataSize, 3u);
    EXPECT_FALSE(registry.GetDataInfo("Missing"));
}

// A missing value is treated differently by kind: ReadInteger raises, ReadString gives an empty
// string and ReadBinaryData gives 0 bytes.
TEST_F(RegistryTest, ReadsRaiseForTheWrongTypeAndForAMissingInteger)
{
    hive_.Write("REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Tamberlow]\r\n"
                "\"Text\"=\"1\"\r\n\"Number\"=dword:00000001\r\n\"Short\"=hex(4):01,02\r\n"
                "\"Blob\"=hex:01,02,03,04,05\r\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Tamberlow", false));
    EXPECT_THROW(registry.ReadInteger("Missing"), ERegistryException);
    EXPECT_THROW(registry.ReadInteger("Text"), ERegistryException);
    // "Short" has the right type but two bytes instead of four, so checking the type alone would
    // not be enough.
    EXPECT_THROW(registry.ReadInteger("Short"), ERegistryException);
    EXPECT_THROW(registry.ReadString("Number"), ERegistryException);
    EXPECT_EQ(registry.ReadString("Missing"), "");
    std::array<std::uint8_t, 4> room{};
    // Five bytes do not fit into four; the read raises and does not hand back a cut-off value.
    EXPECT_THROW(registry.ReadBinaryData("Blob", room), ERegistryException);
    EXPECT_THROW(registry.ReadBinaryData("Text", room), ERegistryException);
    EXPECT_EQ(registry.ReadBinaryData("Missing", room), 0u);
}

// "Cut" holds a, zero, b, zero and reads as "a". "Expand" is also accepted as a string, with
// %HOME% left as it stands. "Empty" has no bytes at all, not even a terminating zero.
TEST_F(RegistryTest, ReadStringStopsAtTheFirstZeroByteAndDoesNotExpand)
{
    hive_.Write("REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Tamberlow]\r\n"
                "\"Cut\"=hex(1):61,00,62,00\r\n\"Expand\"=hex(2):25,48,4f,4d,45,25,00\r\n\"Empty\"=hex(1):\r\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Tamberlow", false));
    EXPECT_EQ(registry.ReadString("Cut"), "a");
    EXPECT_EQ(registry.ReadString("Expand"), "%HOME%");
    EXPECT_EQ(registry.ReadString("Empty"), "");
}

TEST_F(RegistryTest, WritingWithoutAnOpenKeyRaisesAndNamesTheValue)
{
    TRegistry registry;
    // Caught by hand and not with EXPECT_THROW, because the message is checked too.
    try {
        registry.WriteInteger("Lumivex\\Open", 1);
        FAIL() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Cannot store registry value \"Lumivex\\Open\"");
    }
    EXPECT_FALSE(hive_.Exists());
}

// Storing a value changes a file that holds all values. If a process read the file, and the other
// wrote before it wrote back, the other's value would vanish; 300 writes from each side make such
// an overlap likely to show.
TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNoWrite)
{
    constexpr int kWrites = 300;
    std::array<pid_t, 2> writers{};
    for (std::size_t w = 0; w < writers.size(); ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child builds its own registry and must leave through _exit: returning would let it
        // carry on with the test run, and a normal exit would run cleanup that belongs to the
        // parent.
        if (writers[w] == 0) {
            TRegistry registry;
            bool ok = registry.OpenKey("\\Software\\Tamberlow", true);
            for (int i = 0; ok && i < kWrites; ++i) {
                try {
                    registry.WriteInteger("w" + std::to_string(w) + "-" + std::to_string(i), i);
                } catch (const ERegistryException&) {
                    // A failure inside the child would not reach the parent's test result, so it
                    // is passed on as the exit status.
                    ok = false;
                }
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // A child killed by a signal has no exit status, so WIFEXITED comes first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const THive stored = THive::Parse(hive_.Text());
    EXPECT_FALSE(stored.Damaged());
    // The names differ by process and number, from w0-0 to w1-299, so no write replaces another
    // and 600 values must be there.
    EXPECT_EQ(stored.Keys().find(kTamberlow)->second.size(), 2u * kWrites);
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kWrites; ++i)
            ASSERT_NE(stored.FindValue(kTamberlow, "w" + std::to_string(w) + "-" + std::to_string(i)), nullptr)
                << w << "-" << i;
    // Only the hive and its lock file may remain; any other name would be a leftover of the
    // writing.
    for (const auto& entry : std::filesystem::directory_iterator(hive_.Config().Path() / "quillory"))
        EXPECT_TRUE(entry.path().filename() == "user.reg" || entry.path().filename() == "user.reg.lock")
            << entry.path();
}

} // namespace
} // namespace quillory
