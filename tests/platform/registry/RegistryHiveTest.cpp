/*
 * Checks the registry hive as text: what Format writes for keys and values held in memory, and
 * what Parse makes of such text, whether written by Format, typed by hand or damaged. Most tests
 * store values with SetValue or parse a literal, then look at the text, at FindValue, HasKey and
 * Keys, and at the Damaged flag. Two parameterized suites carry the tables: one pairs a type and
 * its bytes with the line expected in the file, the other feeds in lines that cannot be read. No
 * test touches a file on disk, and each builds its own hive, so their order does not matter.
 */
#include "platform/registry/RegistryHive.h"

#include "platform/registry/Win32Registry.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using namespace winreg;
using namespace std::string_literals;

constexpr std::string_view kDontNotify = "HKEY_CURRENT_USER\\Software\\Tamberlow\\DontNotify";
constexpr std::string_view kDirectory = "HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex\\Directory";

// Keys that were only passed through on the way to a value, such as Software, still get a section
// of their own, with no lines below it. Each section starts with a blank line and one more blank
// line closes the text.
TEST(RegistryHiveTest, FormatsEveryKeyAsASectionOfARegedit4Export)
{
    THive hive;
    // The data is the raw bytes of the value, lowest byte first, so 01 00 00 00 comes out as
    // dword:00000001. The s suffix is needed: without it the literal would end at its first zero
    // byte.
    hive.SetValue(kDontNotify, "Lumivex\\Open", REG_DWORD, "\x01\0\0\0"s);
    // A REG_SZ value holds its terminating zero as part of the data; the quoted form in the file
    // leaves it out.
    hive.SetValue(kDirectory, "Open", REG_SZ, "/home/me/site\0"s);
    EXPECT_EQ(hive.Format(),
        "REGEDIT4\r\n"
        "\r\n[HKEY_CURRENT_USER]\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software]\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Tamberlow]\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Tamberlow\\DontNotify]\r\n"
        "\"Lumivex\\\\Open\"=dword:00000001\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex]\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex\\Directory]\r\n"
        "\"Open\"=\"/home/me/site\"\r\n"
        "\r\n");
}

TEST(RegistryHiveTest, AnEmptyHiveIsTheHeaderAlone)
{
    EXPECT_EQ(THive().Format(), "REGEDIT4\r\n\r\n");
    EXPECT_FALSE(THive::Parse(THive().Format()).Damaged());
}

// One row of the table: the type and raw bytes that go in, and the exact line they must become,
// without its line ends.
struct StoredForm {
    std::uint32_t Type;
    std::string Data;
    std::string Line; // as the file holds it
    static constexpr auto kShownAs = &StoredForm::Line;
};

class RegistryHiveFormTest : public ::testing::TestWithParam<StoredForm> {};

// Checks both directions for one row. The text alone would not show that a form loses something,
// and the round trip alone would not show that the form is the expected one.
TEST_P(RegistryHiveFormTest, WritesTheValueInItsFormAndReadsTheSameTypeAndBytesBack)
{
    const auto& form = GetParam();
    THive hive;
    hive.SetValue(kDirectory, "v", form.Type, form.Data);
    const std::string text = hive.Format();
    // The line ends on both sides make this match a whole line, so extra text before or after the
    // value fails too.
    EXPECT_NE(text.find("\r\n" + form.Line + "\r\n"), std::string::npos) << text;

    const THive read = THive::Parse(text);
    EXPECT_FALSE(read.Damaged());
    ASSERT_NE(read.FindValue(kDirectory, "v"), nullptr);
    EXPECT_EQ(*read.FindValue(kDirectory, "v"), (THiveValue{"v", form.Type, form.Data}));
}

// A REG_SZ value is quoted only if its data ends in its single zero byte and has no line break;
// "ab" without a zero, "a\0b\0" and empty data all fall back to hex(1), which keeps the bytes
// exactly. Likewise a REG_DWORD of four bytes is written as a number, ff fe fd fc becoming
// fcfdfeff, while three bytes become hex(4). The type in brackets is itself hexadecimal, so type
// 11 shows as hex(b); REG_BINARY has no brackets.
INSTANTIATE_TEST_SUITE_P(EveryTypeAndAwkwardText, RegistryHiveFormTest,
    ::testing::Values(
        StoredForm{REG_SZ, "/home/me/site\0"s, R"("v"="/home/me/site")"},
        StoredForm{REG_SZ, "C:\\Web \"new\"\0"s, R"("v"="C:\\Web \"new\"")"},
        StoredForm{REG_SZ, "caf\xe9\ttab\0"s, "\"v\"=\"caf\xe9\ttab\""},
        StoredForm{REG_SZ, "\0"s, R"("v"="")"},
        StoredForm{REG_SZ, "two\r\nlines\0"s, R"("v"=hex(1):74,77,6f,0d,0a,6c,69,6e,65,73,00)"},
        StoredForm{REG_SZ, "a\0b\0"s, R"("v"=hex(1):61,00,62,00)"},
        StoredForm{REG_SZ, "ab"s, R"("v"=hex(1):61,62)"},
        StoredForm{REG_SZ, ""s, R"("v"=hex(1):)"},
        StoredForm{REG_EXPAND_SZ, "%HOME%\0"s, R"("v"=hex(2):25,48,4f,4d,45,25,00)"},
        StoredForm{REG_DWORD, "\x01\0\0\0"s, R"("v"=dword:00000001)"},
        StoredForm{REG_DWORD, "\xff\xfe\xfd\xfc"s, R"("v"=dword:fcfdfeff)"},
        StoredForm{REG_DWORD, "\x01\x02\x03"s, R"("v"=hex(4):01,02,03)"},
        StoredForm{REG_BINARY, "\0\xff"s, R"("v"=hex:00,ff)"},
        StoredForm{REG_BINARY, ""s, R"("v"=hex:)"},
        StoredForm{REG_MULTI_SZ, "a\0b\0\0"s, R"("v"=hex(7):61,00,62,00,00)"},
        StoredForm{REG_NONE, ""s, R"("v"=hex(0):)"},
        StoredForm{11, "\x01\0\0\0\0\0\0\0"s, R"("v"=hex(b):01,00,00,00,00,00,00,00)"}));

TEST(RegistryHiveTest, WrapsLongHexDataOverContinuationLinesAndReadsItBack)
{
    THive hive;
    std::string bytes;
    // The cast wraps after 255, so the data holds each byte value once and then 0 to 43 again.
    for (int i = 0; i < 300; ++i)
        bytes.push_back(static_cast<char>(i));
    hive.SetValue(kDirectory, "Blob", REG_BINARY, bytes);
    const std::string text = hive.Format();

    std::size_t lineStart = 0;
    int continued = 0;
    // Steps from line to line by the CRLF pairs. This relies on the text ending in CRLF, as the
    // last step then lands exactly on text.size().
    while (lineStart < text.size()) {
        const auto end = text.find("\r\n", lineStart);
        const auto line = text.substr(lineStart, end - lineStart);
        // The limit of 80 includes the backslash that marks a continued line.
        EXPECT_LE(line.size(), 80u) << line;
        continued += !line.empty() && line.back() == '\\';
        lineStart = end + 2;
    }
    // A loose lower bound: 300 bytes take two digits each plus 299 commas, 899 characters, which
    // cannot fit in fewer than 12 lines of 80.
    EXPECT_GT(continued, 5);
    EXPECT_EQ(THive::Parse(text).FindValue(kDirectory, "Blob")->Data, bytes);
}

TEST(RegistryHiveTest, WritesTheDefaultValueAsAtAndEscapesNames)
{
    THive hive;
    // The empty name stands for the default value of a key, which the file writes as a bare @
    // without quotes.
    hive.SetValue(kDirectory, "", REG_SZ, "default\0"s);
    hive.SetValue(kDirectory, "a \"quoted\\name\"", REG_DWORD, "\0\0\0\0"s);
    const std::string text = hive.Format();
    EXPECT_NE(text.find("\r\n@=\"default\"\r\n"), std::string::npos);
    // Both quotes and backslashes in a name get a backslash before them, so the name stands in the
    // file as a \"quoted\\name\".
    EXPECT_NE(text.find("\r\n\"a \\\"quoted\\\\name\\\"\"=dword:00000000\r\n"), std::string::npos);
    const THive read = THive::Parse(text);
    EXPECT_EQ(read.FindValue(kDirectory, "")->Data, "default\0"s);
    EXPECT_NE(read.FindValue(kDirectory, "a \"quoted\\name\""), nullptr);
}

TEST(RegistryHiveTest, ReadsAHandWrittenFileWithUnixLineEndsCommentsAndContinuations)
{
    // Each line leaves the strict form in some way: bare LF ends, a comment, a root in lower case,
    // blanks around a value, HEX and Dword in mixed case, a one-digit byte, and a dword of fewer
    // than eight digits. None of this counts as damage.
    const THive hive = THive::Parse(
        "REGEDIT4\n"
        "; written by hand\n"
        "[hkey_current_user\\Software\\Tamberlow\\Lumivex\\Directory]\n"
        "\"Open\"=\"/srv/www\"\n"
        "  \"Save\"=\"/srv/out\"   \n"
        "\"Blob\"=HEX:01,02,\\\n"
        "    03, 4\n"
        "@=Dword:1f\n");
    EXPECT_FALSE(hive.Damaged());
    EXPECT_EQ(hive.FindValue(kDirectory, "Open")->Data, "/srv/www\0"s);
    EXPECT_EQ(hive.FindValue(kDirectory, "Save")->Data, "/srv/out\0"s);
    EXPECT_EQ(*hive.FindValue(kDirectory, "Blob"), (THiveValue{"Blob", REG_BINARY, "\x01\x02\x03\x04"s}));
    // The missing leading digits are zeros: 1f is 0000001f, stored as 1f 00 00 00.
    EXPECT_EQ(*hive.FindValue(kDirectory, ""), (THiveValue{"", REG_DWORD, "\x1f\0\0\0"s}));
    // The root was typed in lower case but is kept in its standard spelling.
    EXPECT_EQ(hive.Keys().begin()->first, "HKEY_CURRENT_USER");
}

TEST(RegistryHiveTest, ASectionBringsEveryKeyAboveIt)
{
    const THive hive = THive::Parse("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tamberlow]\r\n");
    EXPECT_TRUE(hive.HasKey("HKEY_CURRENT_USER"));
    EXPECT_TRUE(hive.HasKey("HKEY_CURRENT_USER\\Software"));
    EXPECT_TRUE(hive.HasKey("HKEY_CURRENT_USER\\Software\\Tamberlow"));
    EXPECT_FALSE(hive.HasKey("HKEY_CURRENT_USER\\Software\\Tamberlow\\DontNotify"));
}

TEST(RegistryHiveTest, KeyAndValueNamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    THive hive;
    // The second call finds the same key and value in spite of the case, so it replaces type and
    // data but leaves the name as "Open" and adds no key. The three keys are the root, Software
    // and Tamberlow.
    hive.SetValue("HKEY_CURRENT_USER\\Software\\Tamberlow", "Open", REG_SZ, "a\0"s);
    hive.SetValue("HKEY_CURRENT_USER\\SOFTWARE\\tamberlow", "OPEN", REG_DWORD, "\x05\0\0\0"s);
    EXPECT_TRUE(hive.HasKey("hkey_current_user\\software\\TAMBERLOW"));
    EXPECT_EQ(*hive.FindValue("HKEY_CURRENT_USER\\Software\\Tamberlow", "open"),
        (THiveValue{"Open", REG_DWORD, "\x05\0\0\0"s}));
    EXPECT_EQ(hive.Keys().size(), 3u);
    EXPECT_NE(hive.Format().find("[HKEY_CURRENT_USER\\Software\\Tamberlow]"), std::string::npos);
}

// A key is followed by its own subkeys before its next sibling. Comparing whole paths as plain
// strings would break this: a space sorts before a backslash, so "A B" would land between "A" and
// "A\C".
TEST(RegistryHiveTest, KeepsKeysInTreeOrderAndValuesInTheOrderFirstStored)
{
    THive hive;
    hive.SetValue("HKEY_CURRENT_USER\\B", "z", REG_SZ, "\0"s);
    hive.SetValue("HKEY_CURRENT_USER\\A B", "y", REG_SZ, "\0"s);
    hive.SetValue("HKEY_CURRENT_USER\\A\\C", "x", REG_SZ, "\0"s);
    hive.SetValue("HKEY_CURRENT_USER\\B", "a", REG_SZ, "\0"s);
    std::vector<std::string> order;
    for (const auto& [path, values] : hive.Keys())
        order.push_back(path);
    EXPECT_EQ(order, (std::vector<std::string>{"HKEY_CURRENT_USER", "HKEY_CURRENT_USER\\A",
                         "HKEY_CURRENT_USER\\A\\C", "HKEY_CURRENT_USER\\A B", "HKEY_CURRENT_USER\\B"}));
    // "z" was stored before "a" and stays in front; values are not sorted.
    EXPECT_EQ(hive.Keys().find("HKEY_CURRENT_USER\\B")->second.front().Name, "z");
}

// A path needs a known root, in any case, and no empty part, so a trailing or doubled backslash
// fails. Blanks and square brackets are allowed inside a part. Line breaks and zero bytes are
// refused in paths and value names alike, while a value name may contain backslashes or be empty.
TEST(RegistryHiveTest, TellsWellFormedKeyPathsAndValueNames)
{
    EXPECT_TRUE(THive::IsKeyPath("HKEY_CURRENT_USER"));
    EXPECT_TRUE(THive::IsKeyPath("HKEY_LOCAL_MACHINE\\Software"));
    EXPECT_TRUE(THive::IsKeyPath("hkey_users\\a b\\[c]"));
    EXPECT_FALSE(THive::IsKeyPath(""));
    EXPECT_FALSE(THive::IsKeyPath("Software\\Tamberlow"));
    EXPECT_FALSE(THive::IsKeyPath("HKEY_CURRENT_USER\\"));
    EXPECT_FALSE(THive::IsKeyPath("HKEY_CURRENT_USER\\a\\\\b"));
    EXPECT_FALSE(THive::IsKeyPath("HKEY_CURRENT_USER\\a\nb"));
    EXPECT_FALSE(THive::IsKeyPath("HKEY_CURRENT_USER\\a\0b"s));
    EXPECT_TRUE(THive::IsValueName("Lumivex\\Open"));
    EXPECT_TRUE(THive::IsValueName(""));
    EXPECT_FALSE(THive::IsValueName("two\nlines"));
    EXPECT_FALSE(THive::IsValueName("a\0b"s));
}

class RegistryHiveDamageTest : public ::testing::TestWithParam<std::string> {};

// The parameter goes between two good lines, so the test shows that reading resumes after the
// damage as well as that nothing before it is lost.
TEST_P(RegistryHiveDamageTest, SkipsALineItCannotReadAndKeepsTheOthers)
{
    const THive hive = THive::Parse(
        "REGEDIT4\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Tamberlow\\Lumivex\\Directory]\r\n"
        "\"Open\"=\"/srv/www\"\r\n"
        + GetParam() + "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Tamberlow\\DontNotify]\r\n"
        "\"Lumivex\\\\Open\"=dword:00000001\r\n");
    EXPECT_TRUE(hive.Damaged());
    EXPECT_EQ(hive.FindValue(kDirectory, "Open")->Data, "/srv/www\0"s);
    EXPECT_EQ(hive.FindValue(kDontNotify, "Lumivex\\Open")->Data, "\x01\0\0\0"s);
    // Damage belongs to the text that was parsed; what was kept formats into a clean file again.
    EXPECT_FALSE(THive::Parse(hive.Format()).Damaged());
}

// Among the less obvious rows, dword:123456789 has nine digits, hex:100 does not fit a byte, and
// the two forms with a minus sign, which delete in a .reg file, are not supported. The last row
// ends in a continuation mark right before the next section heading; that heading must still be
// read as one, or the value below it would be lost.
INSTANTIATE_TEST_SUITE_P(DamagedLines, RegistryHiveDamageTest,
    ::testing::Values("garbage", "\"Save\"", "\"Save\"=", "\"Save\"=\"unterminated",
        "\"Save\"=\"a\"b\"", "\"Save\"=\"bad \\q escape\"", "\"Save\"=dword:123456789",
        "\"Save\"=dword:", "\"Save\"=hex:0g", "\"Save\"=hex:100", "\"Save\"=hex:01,,02",
        "\"Save\"=hex:01,", "\"Save\"=hex(:01", "\"Save\"=hex(1x):01", "\"Save\"=-", "Save=\"x\"",
        "\"Sa\0ve\"=\"x\""s, "[HKEY_CURRENT_USER\\Software\\\\Tamberlow]\r\n\"Save\"=\"x\"",
        "[HKEY_NOWHERE\\Software]\r\n\"Save\"=\"x\"", "[-HKEY_CURRENT_USER\\Software]",
        "[HKEY_CURRENT_USER\\Software", "\"Save\"=hex:01,\\"));

// The whole value is dropped, not stored with the one byte that was read.
TEST(RegistryHiveTest, HexDataCutOffAtTheEndOfTheFileIsDamage)
{
    const THive hive = THive::Parse("REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"v\"=hex:01,\\\r\n");
    EXPECT_TRUE(hive.Damaged());
    EXPECT_EQ(hive.FindValue("HKEY_CURRENT_USER\\A", "v"), nullptr);
}

TEST(RegistryHiveTest, AFileWithoutTheHeaderIsDamagedButItsLinesCount)
{
    const THive hive = THive::Parse("[HKEY_CURRENT_USER\\A]\r\n\"v\"=\"x\"\r\n");
    EXPECT_TRUE(hive.Damaged());
    EXPECT_EQ(hive.FindValue("HKEY_CURRENT_USER\\A", "v")->Data, "x\0"s);
}

// A missing header is damage only if the text holds something else, so a file that is empty or all
// blanks passes.
TEST(RegistryHiveTest, BlankTextIsAnUndamagedEmptyHive)
{
    for (const char* text : {"", "\r\n\r\n", "  \n\t\n"}) {
        const THive hive = THive::Parse(text);
        EXPECT_FALSE(hive.Damaged());
        EXPECT_TRUE(hive.Keys().empty());
    }
}

TEST(RegistryHiveTest, KeepsKeysOfOtherHivesThatAPersonWroteIn)
{
    const std::string text = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n\"v\"=\"x\"\r\n\r\n";
    const THive hive = THive::Parse(text);
    EXPECT_FALSE(hive.Damaged());
    // "REGEDIT4\r\n" is 10 characters, so substr(10) is the rest from the blank line on. The only
    // difference from the input is the added section for the root.
    EXPECT_EQ(hive.Format(), "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE]\r\n" + text.substr(10));
}

} // namespace
} // namespace quillory
