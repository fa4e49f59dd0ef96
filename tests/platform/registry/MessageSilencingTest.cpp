/*
 * Checks the flags that keep single messages from being shown again. They are values in the
 * DontNotify key of the hive, read by IsSilenced and set by SilenceMessage, both working through
 * the one SharedRegistry. Tests prepare or inspect the hive file directly, so they see what is
 * really stored. The two calls differ on failure: a check answers false, a store throws.
 */
#include "platform/registry/MessageSilencing.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/SharedRegistry.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempHive.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

using namespace std::string_literals;

constexpr std::string_view kDontNotify = "HKEY_CURRENT_USER\\Software\\Tamberlow\\DontNotify";

class MessageSilencingTest : public ::testing::Test {
protected:
    // Replaces the whole hive with the DontNotify key and this one line.
    void WriteFlag(std::string_view line)
    {
        hive_.Write("REGEDIT4\r\n\r\n[" + std::string(kDontNotify) + "]\r\n" + std::string(line) + "\r\n");
    }

    testing::TempHive hive_;
};

TEST_F(MessageSilencingTest, TheFirstCheckCreatesTheKeyAndFindsNothingSilenced)
{
    EXPECT_FALSE(IsSilenced("Lumivex\\Open"));
    const THive stored = THive::Parse(hive_.Text());
    // Even a mere check creates the key, but it adds no value for the message.
    EXPECT_TRUE(stored.HasKey(kDontNotify));
    EXPECT_EQ(stored.FindValue(kDontNotify, "Lumivex\\Open"), nullptr);
    // The shared registry stays on this key after a check, whereas silencing a message leaves it
    // with no key open, as the next test shows.
    EXPECT_EQ(SharedRegistry().CurrentPath(), "Software\\Tamberlow\\DontNotify");
}

TEST_F(MessageSilencingTest, SilencingStoresTheDwordOneUnderTheMessageKey)
{
    SilenceMessage("Lumivex\\Open");
    EXPECT_EQ(SharedRegistry().CurrentKey(), winreg::HKEY{});
    EXPECT_TRUE(IsSilenced("Lumivex\\Open"));
    // Value names are compared without regard to case.
    EXPECT_TRUE(IsSilenced("lumivex\\open"));
    EXPECT_FALSE(IsSilenced("Lumivex\\Save"));
    // The backslash in the name is doubled in the file's text.
    EXPECT_NE(hive_.Text().find("\r\n\"Lumivex\\\\Open\"=dword:00000001\r\n"), std::string::npos);
}

struct FlagCase {
    const char* Line;
    bool Silenced;
    static constexpr auto kShownAs = &FlagCase::Line;
};

class SilencedFlagTest : public MessageSilencingTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SilencedFlagTest, OnlyANonZeroDwordSilences)
{
    WriteFlag(GetParam().Line);
    EXPECT_EQ(IsSilenced("Lumivex\\Open"), GetParam().Silenced);
}

// The type counts as well as the number. The text "1", the same four bytes stored as binary and a
// dword of a single byte all leave the message showing.
INSTANTIATE_TEST_SUITE_P(StoredFlags, SilencedFlagTest,
    ::testing::Values(FlagCase{"\"Lumivex\\\\Open\"=dword:00000001", true},
        FlagCase{"\"Lumivex\\\\Open\"=dword:ffffffff", true}, FlagCase{"\"Lumivex\\\\Open\"=dword:00000000", false},
        FlagCase{"\"Lumivex\\\\Open\"=\"1\"", false}, FlagCase{"\"Lumivex\\\\Open\"=hex:01,00,00,00", false},
        FlagCase{"\"Lumivex\\\\Open\"=hex(4):01", false}, FlagCase{"\"Lumivex\"=dword:00000001", false}));

TEST_F(MessageSilencingTest, AHiveThatCannotBeReadCountsAsNotSilenced)
{
    hive_.Config().Write("quillory", "a file where the folder belongs");
    EXPECT_FALSE(IsSilenced("Lumivex\\Open"));
}

TEST_F(MessageSilencingTest, AFlagThatCannotBeStoredRaises)
{
    // This check creates the hive file, whose permissions the next line takes away.
    EXPECT_FALSE(IsSilenced("Lumivex\\Open"));
    std::filesystem::permissions(hive_.Path(), std::filesystem::perms::owner_read);
    EXPECT_THROW(SilenceMessage("Lumivex\\Open"), ERegistryException);
    EXPECT_FALSE(IsSilenced("Lumivex\\Open"));
}

} // namespace
} // namespace quillory
