/*
 * Checks reading and writing registry values by path, from the string helpers up to the hive file.
 * A value path is split by TBrkApart into pieces; the last names the value, and the others are
 * appended to the Key prefix, which CleanKey trims first. ReadValue answers with an empty TVariant
 * when it finds nothing it can return, and WriteValue chooses the registry type from the kind of
 * the variant. The value tests go through a temporary hive and compare both what is read back and
 * what the file holds.
 */
#include "platform/registry/RegistryEnhanced.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryHive.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempHive.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

namespace quillory {
namespace {

using namespace winreg;
using namespace std::string_literals;

constexpr std::string_view kDirectory = "HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex\\Directory";
// Relative to the Key prefix \Software that the fixture sets, so together they name the value Open
// in kDirectory. The trailing backslash does not count.
constexpr const char* kOpenPath = "\\Tamberlow\\Lumivex\\Directory\\Open\\";

struct SplitCase {
    std::string Base;
    bool AllowEmpty;
    std::vector<std::string> Pieces;
    static constexpr auto kShownAs = &SplitCase::Base;
};

class BrkApartTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BrkApartTest, SplitsAtEveryBackslash)
{
    TBrkApart splitter;
    splitter.BreakString = "\\";
    splitter.BaseString = GetParam().Base;
    splitter.AllowEmptyString = GetParam().AllowEmpty;
    // BreakApart has to empty the list first, or this piece would show up in the result.
    splitter.StringList = {"left over"};
    splitter.BreakApart();
    EXPECT_EQ(splitter.StringList, GetParam().Pieces);
}

INSTANTIATE_TEST_SUITE_P(Paths, BrkApartTest,
    ::testing::Values(SplitCase{"\\a\\b\\", false, {"a", "b"}}, SplitCase{"\\a\\b\\", true, {"", "a", "b", ""}},
        SplitCase{"a\\\\b", false, {"a", "b"}}, SplitCase{"a\\\\b", true, {"a", "", "b"}},
        SplitCase{"", false, {}}, SplitCase{"", true, {""}}, SplitCase{"ab", false, {"ab"}}));

TEST(BrkApartTest, AnEmptyBreakStringLeavesTheTextWhole)
{
    // BreakString is left unset, so there is nothing to split at and the text is the only piece.
    TBrkApart splitter;
    splitter.BaseString = "a\\b";
    splitter.BreakApart();
    EXPECT_EQ(splitter.StringList, std::vector<std::string>{"a\\b"});
}

struct CleanKeyCase {
    std::string Key;
    std::string Clean;
    static constexpr auto kShownAs = &CleanKeyCase::Key;
};

class CleanKeyTest : public ::testing::TestWithParam<CleanKeyCase> {};

TEST_P(CleanKeyTest, DropsOneTrailingAndThenOneLeadingBackslash)
{
    EXPECT_EQ(TRegistryEnhanced::CleanKey(GetParam().Key), GetParam().Clean);
}

// At most one backslash goes from each end, so doubled ones leave one behind. Two backslashes
// alone lose just the trailing one: the one that is left is not taken away as a leading one.
INSTANTIATE_TEST_SUITE_P(Forms, CleanKeyTest,
    ::testing::Values(CleanKeyCase{"\\Software", "Software"}, CleanKeyCase{"Software", "Software"},
        CleanKeyCase{"Software\\", "Software"}, CleanKeyCase{"\\Software\\", "Software"},
        CleanKeyCase{"\\\\Software\\\\", "\\Software\\"}, CleanKeyCase{"", ""}, CleanKeyCase{"\\", ""},
        CleanKeyCase{"\\\\", "\\"}, CleanKeyCase{"\\a", "a"}));

struct PathCase {
    std::string Path;
    std::string Key;
    std::string ValueName;
    static constexpr auto kShownAs = &PathCase::Path;
};

class ValuePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ValuePathTest, SplitsIntoKeyPartAndValueName)
{
    TRegistryEnhanced registry;
    EXPECT_EQ(registry.PathKey(GetParam().Path), GetParam().Key);
    EXPECT_EQ(registry.PathValueName(GetParam().Path), GetParam().ValueName);
}

// With two or more pieces the key part is joined again with single backslashes and one in front,
// so Tamberlow\\Lumivex\\\Open gives \Tamberlow\Lumivex. With one piece or none the key part is
// empty and the path becomes the value name untouched, backslashes included.
INSTANTIATE_TEST_SUITE_P(Paths, ValuePathTest,
    ::testing::Values(PathCase{"\\Tamberlow\\Lumivex\\Directory\\Save", "\\Tamberlow\\Lumivex\\Directory", "Save"},
        PathCase{"\\Tamberlow\\Lumivex\\Directory\\Save\\", "\\Tamberlow\\Lumivex\\Directory", "Save"},
        PathCase{"Tamberlow\\\\Lumivex\\\\\\Open", "\\Tamberlow\\Lumivex", "Open"},
        PathCase{"\\Open\\", "", "\\Open\\"}, PathCase{"Open", "", "Open"}, PathCase{"\\\\", "", "\\\\"},
        PathCase{"", "", ""}));

TEST(RegistryEnhancedTest, MapsAccessAndRootKeyToTheirWin32Values)
{
    EXPECT_EQ(AccessMask(kRead), 0x20019u);
    EXPECT_EQ(AccessMask(kWrite), 0x20006u);
    // Execute access has the same mask as read access, so both can read values.
    EXPECT_EQ(AccessMask(kExecute), 0x20019u);
    EXPECT_EQ(AccessMask(kAllAccess), 0xF003Fu);
    EXPECT_EQ(RootKeyHandle(hkClassesRoot), HKEY{0x80000000});
    EXPECT_EQ(RootKeyHandle(hkCurrentConfig), HKEY{0x80000005});
    EXPECT_EQ(RootKeyHandle(hkCurrentUser), HKEY{0x80000001});
    EXPECT_EQ(RootKeyHandle(hkDynData), HKEY{0x80000006});
    EXPECT_EQ(RootKeyHandle(hkLocalMachine), HKEY{0x80000002});
    EXPECT_EQ(RootKeyHandle(hkUsers), HKEY{0x80000003});
    // The position in the enum is not the handle: hkUsers is 5, while its handle ends in 3. A
    // conversion by adding an offset would open the wrong root.
    EXPECT_EQ(static_cast<int>(hkUsers), 5);
    EXPECT_EQ(static_cast<int>(kAllAccess), 3);
}

// Sets the prefix to \Software and gives each test its own hive. Stored looks at the file itself,
// past the registry class.
class RegistryValueTest : public ::testing::Test {
protected:
    RegistryValueTest() { registry_.Key = "\\Software"; }

    // The value as the hive file holds it.
    const THiveValue* Stored(std::string_view key, std::string_view name)
    {
        // The returned pointer points into stored_, so it holds only until the next call of
        // Stored.
        stored_ = THive::Parse(hive_.Text());
        return stored_.FindValue(key, name);
    }
    // Replaces the whole hive with kDirectory and the given lines, each of which has to bring its
    // own line break.
    void WriteHive(std::string_view values)
    {
        hive_.Write("REGEDIT4\r\n\r\n[" + std::string(kDirectory) + "]\r\n" + std::string(values));
    }

    testing::TempHive hive_;
    TRegistryEnhanced registry_;
    THive stored_;
};

TEST_F(RegistryValueTest, StartsWithAllRightsOnTheCurrentUserAndNoKey)
{
    const TRegistryEnhanced fresh;
    EXPECT_EQ(fresh.Access, kAllAccess);
    EXPECT_EQ(fresh.RootKey, hkCurrentUser);
    EXPECT_EQ(fresh.Key, "");
}

TEST_F(RegistryValueTest, AFolderWrittenAsTextCreatesEveryKeyAndReadsBack)
{
    // Write access is enough to create the missing keys on the way.
    registry_.Access = kWrite;
    registry_.WriteValue(kOpenPath, "C:\\Web"s);
    EXPECT_EQ(*Stored(kDirectory, "Open"), (THiveValue{"Open", REG_SZ, "C:\\Web\0"s}));
    // The keys in between are listed in the file on their own, not just implied by the deepest
    // one.
    EXPECT_NE(hive_.Text().find("[HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex]"), std::string::npos);
    // Write access does not allow reading, so it is widened before the value is read back.
    registry_.Access = kAllAccess;
    EXPECT_EQ(registry_.ReadValue(kOpenPath), TVariant("C:\\Web"s));
}

TEST_F(RegistryValueTest, SaveWithAndWithoutTrailingBackslashIsTheSameValue)
{
    registry_.WriteValue("\\Tamberlow\\Lumivex\\Directory\\Save\\", "/srv/out"s);
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\Save"), TVariant("/srv/out"s));
    EXPECT_NE(Stored(kDirectory, "Save"), nullptr);
}

TEST_F(RegistryValueTest, ATextWithALineBreakReadsBackTheSame)
{
    // The hive is a file of lines, so the break inside the text must not end the value early.
    registry_.WriteValue(kOpenPath, "two\r\nlines"s);
    EXPECT_EQ(registry_.ReadValue(kOpenPath), TVariant("two\r\nlines"s));
}

// Written and Read differ where the registry type cannot keep the kind: true is stored as a dword
// and comes back as the integer 1.
struct KindCase {
    const char* Name;
    TVariant Written;
    std::uint32_t Type;
    std::string Data;
    TVariant Read;
    static constexpr auto kShownAs = &KindCase::Name;
};

// Gives the eight bytes of a number with the lowest first, as the registry stores them. Bytes8(1)
// is 01 followed by seven zero bytes.
std::string Bytes8(std::uint64_t number)
{
    std::string bytes;
    for (int i = 0; i < 8; ++i, number >>= 8)
        bytes.push_back(static_cast<char>(number & 0xFF));
    return bytes;
}

// Reading a binary value yields its first four bytes as a signed integer, which for a number
// stored lowest byte first is its low half. 123456789012 is 0x1CBE991A14; its low half 0xBE991A14
// reads as -1097262572.
std::int32_t Low32(std::uint64_t number)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number & 0xFFFFFFFF));
}

class RegistryValueKindTest : public RegistryValueTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RegistryValueKindTest, StoresTheKindAsItsRegistryTypeAndReadsItBack)
{
    registry_.WriteValue(kOpenPath, GetParam().Written);
    EXPECT_EQ(*Stored(kDirectory, "Open"), (THiveValue{"Open", GetParam().Type, GetParam().Data}));
    EXPECT_EQ(registry_.ReadValue(kOpenPath), GetParam().Read);
}

// Taken from the bits of the double, because what is stored is its memory image and not a rounded
// text.
const std::uint64_t kTenthBits = std::bit_cast<std::uint64_t>(0.1);
const std::uint64_t kDateBits = std::bit_cast<std::uint64_t>(45000.123);

// -7 is 0xFFFFFFF9, stored as f9 ff ff ff. The 8-byte kinds have no registry type of their own and
// go in as binary, so only their low half comes back. Even an empty text stores one byte, its
// closing zero.
INSTANTIATE_TEST_SUITE_P(Kinds, RegistryValueKindTest,
    ::testing::Values(KindCase{"Integer", std::int32_t{-7}, REG_DWORD, "\xf9\xff\xff\xff"s, std::int32_t{-7}},
        KindCase{"True", true, REG_DWORD, "\x01\0\0\0"s, std::int32_t{1}},
        KindCase{"False", false, REG_DWORD, "\0\0\0\0"s, std::int32_t{0}},
        KindCase{"Text", "/home/me/site"s, REG_SZ, "/home/me/site\0"s, "/home/me/site"s},
        KindCase{"EmptyText", ""s, REG_SZ, "\0"s, ""s},
        KindCase{"Double", 0.1, REG_BINARY, Bytes8(kTenthBits), Low32(kTenthBits)},
        KindCase{"Currency", TCurrency{123456789012}, REG_BINARY, Bytes8(123456789012), Low32(123456789012)},
        KindCase{"DateTime", TDateTime{45000.123}, REG_BINARY, Bytes8(kDateBits), Low32(kDateBits)}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(RegistryValueTest, KindsOutsideTheTableStoreNothingButStillCreateTheKey)
{
    // Empty, null, 16-bit, float, byte and wide text variants have no registry type here. Writing
    // them does not throw, and the key is there afterwards without a value.
    for (const TVariant& value : {TVariant{}, TVariant{TNullValue{}}, TVariant{std::int16_t{1}}, TVariant{1.5f},
             TVariant{std::uint8_t{1}}, TVariant{u"wide"s}})
        registry_.WriteValue(kOpenPath, value);
    EXPECT_TRUE(THive::Parse(hive_.Text()).HasKey(kDirectory));
    EXPECT_EQ(Stored(kDirectory, "Open"), nullptr);
}

TEST_F(RegistryValueTest, AValueOfAnotherTypeIsReplaced)
{
    registry_.WriteValue(kOpenPath, std::int32_t{5});
    registry_.WriteValue(kOpenPath, "five"s);
    EXPECT_EQ(Stored(kDirectory, "Open")->Type, REG_SZ);
    // Uses the hive that the Stored call just above has parsed, so the order of these two lines
    // matters. A size of 1 shows that the text replaced the number and was not added beside it.
    EXPECT_EQ(stored_.Keys().find(kDirectory)->second.size(), 1u);
}

TEST_F(RegistryValueTest, TypesWithoutAKindAndMissingValuesReadAsEmpty)
{
    // "Short" has the dword type but only two of the four bytes, so it counts as nothing stored
    // and is not filled up.
    WriteHive("\"Multi\"=hex(7):61,00,62,00,00\r\n\"None\"=hex(0):01\r\n\"Qword\"=hex(b):01,00,00,00,00,00,00,00\r\n"
              "\"Short\"=hex(4):01,02\r\n");
    for (const char* name : {"Multi", "None", "Qword", "Short", "Missing"})
        EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\"s + name), TVariant{}) << name;
}

TEST_F(RegistryValueTest, TextsReadAsStoredCutAtTheFirstZeroByte)
{
    // "Cut" holds a, zero, b, zero and reads as "a". "Expand" has the type for texts with
    // variables, yet %HOME% comes back unexpanded. "Empty" has no bytes at all, not even the
    // closing zero, and still reads as an empty text.
    WriteHive("\"Expand\"=hex(2):25,48,4f,4d,45,25,00\r\n\"Cut\"=hex(1):61,00,62,00\r\n\"Empty\"=hex(1):\r\n");
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\Expand"), TVariant("%HOME%"s));
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\Cut"), TVariant("a"s));
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\Empty"), TVariant(""s));
}

TEST_F(RegistryValueTest, BinaryValuesReadAsTheSignedIntegerOfTheirFirstFourBytes)
{
    // "Long" reads its first four bytes as -1 and ignores the two 09 bytes. "Two" has bytes 34 12,
    // lowest first, and the missing ones count as zero, which gives 0x1234.
    WriteHive("\"Long\"=hex:ff,ff,ff,ff,09,09\r\n\"Two\"=hex:34,12\r\n\"None\"=hex:\r\n");
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\Long"), TVariant(std::int32_t{-1}));
    // The bytes of the longer value read before do not show through.
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\Two"), TVariant(std::int32_t{0x1234}));
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\None"), TVariant(std::int32_t{0}));
}

TEST_F(RegistryValueTest, ABinaryValueLongerThanTheBufferReadsAsNothingStored)
{
    // One byte here and 255 from the loop make 256, the longest value that can be read. "Over" has
    // one more and reads as nothing stored, not as its first four bytes.
    std::string fits = "hex:01";
    for (int i = 1; i < 256; ++i)
        fits += ",00";
    WriteHive("\"Fits\"=" + fits + "\r\n\"Over\"=" + fits + ",00\r\n");
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\Fits"), TVariant(std::int32_t{1}));
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Lumivex\\Directory\\Over"), TVariant{});
}

TEST_F(RegistryValueTest, ReadingNeverCreatesAKey)
{
    EXPECT_EQ(registry_.ReadValue(kOpenPath), TVariant{});
    // Reading with no hive at all must not create the file.
    EXPECT_FALSE(hive_.Exists());
    WriteHive("");
    const std::string before = hive_.Text();
    // Now the file exists but the key does not; the text has to stay the same to the byte.
    EXPECT_EQ(registry_.ReadValue("\\Tamberlow\\Other\\Deeper\\Open"), TVariant{});
    EXPECT_EQ(hive_.Text(), before);
}

TEST_F(RegistryValueTest, AnEmptyKeyPrefixReadsNothingAndWritesNothing)
{
    WriteHive("\"Open\"=\"/srv/www\"\r\n");
    const std::string before = hive_.Text();
    // The full path below would name the stored value if an empty prefix meant the root, so the
    // empty result shows that it does not. The write is dropped without an error.
    registry_.Key = "";
    EXPECT_EQ(registry_.ReadValue("\\Software\\Tamberlow\\Lumivex\\Directory\\Open"), TVariant{});
    registry_.WriteValue("\\Software\\Tamberlow\\Lumivex\\Directory\\Open", "x"s);
    EXPECT_EQ(hive_.Text(), before);
}

TEST_F(RegistryValueTest, KeysOfAnotherHiveReadNothingAndWriteNothing)
{
    // Only the current user's hive is kept in the file. Writing below another root does nothing
    // and throws nothing.
    registry_.RootKey = hkLocalMachine;
    registry_.WriteValue(kOpenPath, "x"s);
    EXPECT_EQ(registry_.ReadValue(kOpenPath), TVariant{});
    EXPECT_FALSE(hive_.Exists());
}

TEST_F(RegistryValueTest, WriteAccessAloneCannotReadTheValue)
{
    registry_.WriteValue(kOpenPath, "/srv/www"s);
    registry_.Access = kWrite;
    EXPECT_EQ(registry_.ReadValue(kOpenPath), TVariant{});
    // Execute is in the list because it has the rights of read.
    for (const TAccess access : {kRead, kExecute, kAllAccess}) {
        registry_.Access = access;
        EXPECT_EQ(registry_.ReadValue(kOpenPath), TVariant("/srv/www"s));
    }
}

TEST_F(RegistryValueTest, ASinglePieceNamesAValueDirectlyUnderThePrefix)
{
    registry_.WriteValue("\\Open\\", "a"s);
    registry_.WriteValue("Open", "b"s);
    registry_.WriteValue("", "default"s);
    EXPECT_EQ(Stored("HKEY_CURRENT_USER\\Software", "\\Open\\")->Data, "a\0"s);
    EXPECT_EQ(Stored("HKEY_CURRENT_USER\\Software", "Open")->Data, "b\0"s);
    EXPECT_EQ(Stored("HKEY_CURRENT_USER\\Software", "")->Data, "default\0"s);
    EXPECT_NE(hive_.Text().find("\r\n@=\"default\"\r\n"), std::string::npos);
    EXPECT_EQ(registry_.ReadValue(""), TVariant("default"s));
}

TEST_F(RegistryValueTest, DoubledBackslashesInTheValuePathAreIgnored)
{
    // Empty pieces between doubled backslashes are dropped, so this reaches the same value as
    // kOpenPath.
    registry_.WriteValue("\\\\Tamberlow\\\\Lumivex\\Directory\\\\Open\\\\", "x"s);
    EXPECT_EQ(registry_.ReadValue(kOpenPath), TVariant("x"s));
}

TEST_F(RegistryValueTest, OnlyOneLeadingAndOneTrailingBackslashOfTheKeyAreDropped)
{
    registry_.Key = "Software\\";
    registry_.WriteValue(kOpenPath, "x"s);
    EXPECT_NE(Stored(kDirectory, "Open"), nullptr);

    // One leading backslash is left after trimming, and the key cannot be reached with it. The
    // write disappears without an error, and the value stored before keeps its data.
    registry_.Key = "\\\\Software";
    registry_.WriteValue(kOpenPath, "y"s);
    EXPECT_EQ(registry_.ReadValue(kOpenPath), TVariant{});
    EXPECT_EQ(Stored(kDirectory, "Open")->Data, "x\0"s);
}

TEST_F(RegistryValueTest, AValueThatCannotBeStoredRaisesButAMissingKeyIsSilent)
{
    registry_.WriteValue(kOpenPath, "x"s);
    std::filesystem::permissions(hive_.Path(), std::filesystem::perms::owner_read);
    // The key exists and can be opened, so the failure comes when the value is set, and that
    // throws.
    EXPECT_THROW(registry_.WriteValue(kOpenPath, "y"s), ERegistryException);
    // Here the key itself would have to be created first. That fails, and a key that cannot be
    // opened is passed over silently, so a caller does not learn that nothing was stored.
    EXPECT_NO_THROW(registry_.WriteValue("\\Tamberlow\\New\\Open", "y"s));
    EXPECT_EQ(Stored(kDirectory, "Open")->Data, "x\0"s);
}

} // namespace
} // namespace quillory
