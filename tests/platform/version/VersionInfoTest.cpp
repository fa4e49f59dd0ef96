/*
 * Checks version information along its whole route: a text description is parsed, built into a
 * binary block, queried by path, and read back from a named section of an ELF file. The parser
 * tests compare its fields and its error messages. The query tests share a fixture that turns the
 * sample description into a block, so their expected values come from that text. The ELF tests use
 * plain bytes as section content, which keeps them independent of the block format. The last test
 * covers the conversion between UTF-8 and UTF-16.
 */
#include "platform/version/VersionInfo.h"
#include "platform/version/ElfSection.h"
#include "platform/version/VersionBlock.h"
#include "tests/support/ElfFile.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"
#include "text/Utf16.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

// The tests below depend on details of this text: a comment line, hexadecimal digits in both
// letter cases, spaces around the value of Comments, and a value that itself holds an equals sign.
constexpr std::string_view kDescription = R"(# A program description
[Fixed]
FileVersion = 1.0.0.4
ProductVersion = 2.5.65535.7
FileFlags = 0x09

[Translation]
0409 04E4
0407 04b0

[StringFileInfo 040904E4]
FileVersion = 1.0.0.4
Comments =   spaced out  
LegalCopyright = A = B
)";

TEST(VersionDescription, ReadsFixedFieldsTranslationsAndStrings)
{
    const TVersionDescription description = ParseVersionDescription(kDescription);
    // The check must stop the test here, because the lines after it dereference Fixed.
    ASSERT_TRUE(description.Fixed);
    EXPECT_EQ(description.Fixed->FileVersionMS, 0x00010000u);
    EXPECT_EQ(description.Fixed->FileVersionLS, 0x00000004u);
    EXPECT_EQ(description.Fixed->ProductVersionMS, 0x00020005u);
    // 65535 is the largest number that fits a half: 65535 << 16 | 7 is 0xFFFF0007.
    EXPECT_EQ(description.Fixed->ProductVersionLS, 0xFFFF0007u);
    EXPECT_EQ(description.Fixed->FileFlags, 9u);
    ASSERT_EQ(description.Translations.size(), 2u);
    EXPECT_EQ(description.Translations[1].Language, 0x0407);
    EXPECT_EQ(description.Translations[1].CodePage, 0x04B0);
    ASSERT_EQ(description.StringTables.size(), 1u);
    const auto& strings = description.StringTables[0].Strings;
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[1].Value, "spaced out");
    // Only the first equals sign separates key and value; later ones belong to the value.
    EXPECT_EQ(strings[2].Value, "A = B");
}

struct BadDescription {
    const char* name;
    const char* text;
    const char* message;
};

class VersionDescriptionErrors : public ::testing::TestWithParam<BadDescription> {};

TEST_P(VersionDescriptionErrors, NameTheLine)
{
    try {
        ParseVersionDescription(GetParam().text);
        FAIL() << "no error";
    } catch (const EVersionDescriptionError& error) {
        // The whole message is compared, so a change of wording in the parser has to be repeated
        // in the cases below.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Lines count from 1, and blank lines count too, as the first case shows. In the last case 0409
// passes as the language and nothing is left for the code page, so the message ends after its
// colon. Each name becomes part of a test name and must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, VersionDescriptionErrors,
    ::testing::Values(BadDescription{"UnknownSection", "\n[Resources]\n", "line 2: unknown section: Resources"},
        BadDescription{"ThreePartVersion", "[Fixed]\nFileVersion = 1.0.4\n", "line 2: a version has four numbers: 1.0.4"},
        BadDescription{"HugeVersionPart", "[Fixed]\nFileVersion = 1.0.0.65536\n", "line 2: version number above 65535"},
        BadDescription{"UnknownFixedField", "[Fixed]\nColour = 3\n", "line 2: unknown fixed field: Colour"},
        BadDescription{"NotANumber", "[Fixed]\nFileFlags = lots\n", "line 2: not a number: lots"},
        BadDescription{"ShortLanguage", "[Translation]\n409 04E4\n", "line 2: four hexadecimal digits expected: 409"},
        BadDescription{"LineOutsideSections", "FileVersion = 1\n", "line 1: a line outside any section"},
        BadDescription{"LineWithoutEquals", "[StringFileInfo 040904E4]\nFileVersion\n", "line 2: Key = Value expected"},
        BadDescription{"BadTableName", "[StringFileInfo 0409]\n", "line 1: four hexadecimal digits expected: "}),
    [](const auto& bad) { return std::string(bad.param.name); });

class VersionBlockQuery : public ::testing::Test {
protected:
    std::string block = BuildVersionBlock(ParseVersionDescription(kDescription));
};

TEST_F(VersionBlockQuery, RootGivesTheFixedFileInformation)
{
    const auto root = VerQueryValue(block, "\\");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Length, kFixedFileInfoSize);
    const auto fixed = ReadFixedFileInfo(root->Data);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->Signature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->FileVersionLS, 4u);
    EXPECT_EQ(fixed->FileFlags, 9u);
}

TEST_F(VersionBlockQuery, TranslationTableListsLanguageThenCodePage)
{
    const auto table = VerQueryValue(block, "\\VarFileInfo\\Translation");
    ASSERT_TRUE(table);
    // Two translations of two 16-bit numbers each make 8 bytes. The low byte comes first: 0409 is
    // stored as 09 04, and 04E4 as E4 04.
    EXPECT_EQ(table->Length, 8u);
    EXPECT_EQ(table->Data, std::string("\x09\x04\xE4\x04\x07\x04\xB0\x04", 8));
}

TEST_F(VersionBlockQuery, StringsCountTheirTerminatingZero)
{
    const auto value = VerQueryValue(block, "\\StringFileInfo\\040904E4\\FileVersion");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Data, "1.0.0.4");
    // Data leaves out the terminating zero but Length counts it: seven characters and one zero
    // make 8.
    EXPECT_EQ(value->Length, 8u);
}

TEST_F(VersionBlockQuery, KeysMatchInAnyLetterCase)
{
    const auto value = VerQueryValue(block, "\\stringfileinfo\\040904e4\\COMMENTS");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Data, "spaced out");
}

TEST_F(VersionBlockQuery, MissingPathsFindNothing)
{
    // 0407 04b0 is listed as a translation, but the description has no string table for it, so a
    // listed translation alone does not make its strings exist.
    EXPECT_FALSE(VerQueryValue(block, "\\StringFileInfo\\040704B0\\FileVersion"));
    EXPECT_FALSE(VerQueryValue(block, "\\StringFileInfo\\040904E4\\ProductName"));
    // The path goes one step below a value, where there is nothing to find.
    EXPECT_FALSE(VerQueryValue(block, "\\VarFileInfo\\Translation\\More"));
    EXPECT_FALSE(VerQueryValue({}, "\\"));
}

TEST_F(VersionBlockQuery, DamagedBlocksNeverReadPastTheirEnd)
{
    // Tries a cut at every length short of the whole block, starting with the empty one. A result
    // is allowed, but it must not claim more bytes than were left.
    for (size_t size = 0; size < block.size(); ++size) {
        std::string cut = block.substr(0, size);
        // Gives up spare capacity, so that a read past the end is likelier to leave the
        // allocation, where a memory checker can notice it.
        cut.shrink_to_fit();
        for (const char* path : {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904E4\\LegalCopyright"}) {
            if (const auto value = VerQueryValue(cut, path)) {
                EXPECT_LE(value->Data.size(), size);
            }
        }
    }
    EXPECT_FALSE(VerQueryValue(block.substr(0, 40), "\\VarFileInfo\\Translation"));
}

TEST(ElfSection, IsFoundInBothWordSizesAndByteOrders)
{
    testing::TempFolder folder;
    for (const auto kind : {testing::TElfKind::Elf64LittleEndian, testing::TElfKind::Elf32BigEndian}) {
        folder.Write("program", testing::ElfWithSection(".quillory_version", "block bytes", kind));
        // The size is that of the section's content: "block bytes" has 11 characters.
        EXPECT_EQ(GetFileVersionInfoSize(folder / "program"), 11u);
        EXPECT_EQ(GetFileVersionInfo(folder / "program", 11), "block bytes");
        // A smaller size than the section's gives its beginning and is no error.
        EXPECT_EQ(GetFileVersionInfo(folder / "program", 5), "block");
        // The name asked for is only the start of the section's name; names must match in full.
        EXPECT_FALSE(FindElfSection(folder / "program", ".quillory"));
    }
}

TEST(ElfSection, DamagedOrMissingFilesHaveNoVersionInformation)
{
    testing::TempFolder folder;
    const std::string elf = testing::ElfWithSection(".quillory_version", "block bytes");
    folder.Write("short", elf.substr(0, 60));
    folder.Write("cut", elf.substr(0, elf.size() - 10));
    folder.Write("text", std::string(100, 'x'));
    for (const char* name : {"short", "cut", "text", "missing"}) {
        EXPECT_EQ(GetFileVersionInfoSize(folder / name), 0u) << name;
        EXPECT_FALSE(GetFileVersionInfo(folder / name, 11)) << name;
    }
    // A folder can be opened on some systems, yet it must count as having no version information.
    EXPECT_EQ(GetFileVersionInfoSize(folder.Path()), 0u);
}

TEST(Utf16, RoundTripsEveryPlaneAndReplacesBrokenInput)
{
    // The four characters take one, two, three and four bytes in UTF-8; the last one needs a
    // surrogate pair in UTF-16.
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8ToUtf16(text), u"A\u00E9\u20AC\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    // The literal is split because a hexadecimal escape would take the following b as another
    // digit. 0xC3 opens a two-byte sequence that the end of the text cuts off.
    EXPECT_EQ(Utf8ToUtf16("a\xFF" "b\xC3"), u"a\uFFFDb\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD") << "overlong form";
    // A high surrogate without its partner becomes U+FFFD, and the character after it survives.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

} // namespace
} // namespace quillory
