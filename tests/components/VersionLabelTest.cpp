/*
 * Checks how a label turns a program file's version block into text. A description is built into a
 * block, wrapped in an ELF section and written to a temporary folder, where the label reads it;
 * some tests read the running test executable instead. The table covers the choice of field, the
 * prefix and the failure texts, while the single tests cover the defaults, the remembered language
 * and the width.
 */
#include "components/VersionLabel.h"
#include "platform/version/VersionBlock.h"
#include "tests/components/Screenshot.h"
#include "tests/support/ElfFile.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillory {
namespace {

using TLabelSetup = std::function<void(TVersionLabel&)>;

// A block whose one string table answers its one translation: 0x0409 and 0x04E4, written as four
// hex digits each, make the table key "040904E4". Change one without the other and the lookup
// fails, which some cases do on purpose.
TVersionDescription UsualDescription()
{
    TVersionDescription description;
    description.Translations = {{0x0409, 0x04E4}};
    description.StringTables = {{"040904E4", {{"FileVersion", "2.3.4.5"}, {"ProductVersion", "2.3-product"}}}};
    return description;
}

struct LabelCase {
    const char* name;
    // Held as a function so that the bytes are built inside the test body, not when the cases are
    // listed.
    std::function<std::string()> file; // the program file's bytes
    TLabelSetup setup;
    std::string expected;
};

std::string ElfOf(const TVersionDescription& description)
{
    return testing::ElfWithSection(".quillory_version", BuildVersionBlock(description));
}

std::function<std::string()> Usual()
{
    return [] { return ElfOf(UsualDescription()); };
}

// The change is captured by value because the returned function runs after With has returned. It
// edits a fresh description on each call, so cases cannot affect one another.
std::function<std::string()> With(std::function<void(TVersionDescription&)> change)
{
    return [change] {
        TVersionDescription description = UsualDescription();
        change(description);
        return ElfOf(description);
    };
}

// For cases about the file alone: the label keeps its defaults and shows FileVersion.
void Nothing(TVersionLabel&) {}

// Flags come from the block's fixed part, not from a string table. Without that part the text
// after the prefix is empty and no failure message appears.
TLabelSetup ShowFlags()
{
    return [](TVersionLabel& label) { label.SetVersionResource(TVersionResources::vrFlags); };
}

class VersionLabelText : public ::testing::TestWithParam<LabelCase> {};

TEST_P(VersionLabelText, ShowsTheFieldOrItsFailureText)
{
    const LabelCase& c = GetParam();
    testing::TempFolder folder;
    folder.Write("program", c.file());
    TVersionLabel label(QString::fromStdString(folder / "program"));
    // No Refresh follows the setup, so the setters have to update the text themselves.
    c.setup(label);
    EXPECT_EQ(label.text().toStdString(), c.expected);
}

// The lookup fails in stages, each with its own text: no version block gives "No Data Available",
// no translation gives the translation error, and a missing table or string gives the version
// error. A value that is present but empty gives "No Version Info", as does a single character
// stored without its zero. Flags 0x09 are 0x01 + 0x08, debug and private. The last case mixes
// two-, three- and four-byte UTF-8 sequences.
INSTANTIATE_TEST_SUITE_P(Cases, VersionLabelText,
    ::testing::Values(
        LabelCase{"FileVersionBehindItsPrefix", Usual(), Nothing, "File Version: 2.3.4.5"},
        LabelCase{"ProgramWithoutVersionInformation", [] { return testing::ElfWithSection(".text", "code"); }, Nothing,
            "File Version: < No Data Available >"},
        LabelCase{"FileThatIsNoProgram", [] { return std::string("just text"); }, Nothing,
            "File Version: < No Data Available >"},
        LabelCase{"NoTranslationTable", With([](auto& d) { d.Translations.clear(); }), Nothing,
            "File Version: < Error retrieving translation info >"},
        LabelCase{"KeyTheTableLacks", With([](auto& d) { d.StringTables[0].Strings.erase(d.StringTables[0].Strings.begin()); }),
            Nothing, "File Version: < Error retrieving version info >"},
        LabelCase{"StringTableOfAnotherLanguage", With([](auto& d) { d.Translations = {{0x0407, 0x04B0}}; }), Nothing,
            "File Version: < Error retrieving version info >"},
        LabelCase{"EmptyValue", With([](auto& d) { d.StringTables[0].Strings[0].Value.clear(); }), Nothing,
            "File Version: < No Version Info >"},
        LabelCase{"EmptyValueWithoutItsZero",
            With([](auto& d) { d.StringTables[0].Strings[0] = {"FileVersion", "", false}; }), Nothing,
            "File Version: < No Version Info >"},
        LabelCase{"OneCharacterWithoutItsZero",
            With([](auto& d) { d.StringTables[0].Strings[0] = {"FileVersion", "7", false}; }), Nothing,
            "File Version: < No Version Info >"},
        LabelCase{"NoFlagsSet", Usual(), ShowFlags(), "Flags: "},
        LabelCase{"DebugAndPrivateFlags", With([](auto& d) { d.Fixed->FileFlags = 0x09; }), ShowFlags(),
            "Flags: Debug Build, Private Build"},
        LabelCase{"EveryFlagEvenOutsideTheMask",
            With([](auto& d) {
                // Eight bits are set but six names come out, so the two bits without a name add no
                // text. The zero mask on the next line would hide them all if it were applied.
                d.Fixed->FileFlags = 0xFF;
                d.Fixed->FileFlagsMask = 0;
            }),
            ShowFlags(), "Flags: Debug Build, Pre-Release Build, Patched Build, Private Build, InfoInferred, Special Build"},
        LabelCase{"FlagsOfABlockWithoutFixedPart", With([](auto& d) { d.Fixed.reset(); }), ShowFlags(), "Flags: "},
        LabelCase{"PrefixOff", Usual(), [](TVersionLabel& l) { l.SetShowInfoPrefix(false); }, "2.3.4.5"},
        LabelCase{"FailureTextWithoutPrefix", With([](auto& d) { d.Translations.clear(); }),
            [](TVersionLabel& l) { l.SetShowInfoPrefix(false); }, "< Error retrieving translation info >"},
        LabelCase{"KeySetOnItsOwnBecomesThePrefix", Usual(),
            [](TVersionLabel& l) { l.SetVersionResourceKey(QStringLiteral("ProductVersion")); },
            "ProductVersion 2.3-product"},
        LabelCase{"ResourceSetsKeyAndPrefix", Usual(),
            [](TVersionLabel& l) { l.SetVersionResource(TVersionResources::vrProductVersion); },
            "Product Version: 2.3-product"},
        LabelCase{"ExplicitLangCharsetReadsNoTranslation",
            With([](auto& d) {
                // With the translations gone, looking one up would end in the translation error; a
                // language set by the caller skips that step.
                d.Translations.clear();
                d.StringTables.push_back({"041104B0", {{"FileVersion", "japanese"}}});
            }),
            [](TVersionLabel& l) { l.SetLangCharset(QStringLiteral("041104B0")); }, "File Version: japanese"},
        LabelCase{"LanguageWithAZeroByte",
            With([](auto& d) {
                // The low byte of 0x0400 is zero, which must not pass for a missing language; the
                // table key is still "040004E4".
                d.Translations = {{0x0400, 0x04E4}};
                d.StringTables = {{"040004E4", {{"FileVersion", "neutral"}}}};
            }),
            Nothing, "File Version: neutral"},
        LabelCase{"TextsBeyondAscii",
            With([](auto& d) { d.StringTables[0].Strings[0].Value = "\xC2\xA9 2.0 \xE2\x80\x93 \xF0\x9F\x93\x9C"; }),
            Nothing, "File Version: \xC2\xA9 2.0 \xE2\x80\x93 \xF0\x9F\x93\x9C"}),
    [](const auto& labelCase) { return std::string(labelCase.param.name); });

TEST(VersionLabel, StartsWithTheFileVersionOfTheRunningProgram)
{
    TVersionLabel label;
    EXPECT_EQ(label.VersionResource(), TVersionResources::vrFileVersion);
    EXPECT_EQ(label.VersionResourceKey(), QStringLiteral("FileVersion"));
    EXPECT_EQ(label.InfoPrefix(), QStringLiteral("File Version:"));
    EXPECT_TRUE(label.ShowInfoPrefix());
    EXPECT_FALSE(label.wordWrap());
    EXPECT_FALSE(label.autoFillBackground());
    EXPECT_EQ(label.FileName(), QCoreApplication::applicationFilePath());
    // Read from the version block of the test executable, so this text has to change together with
    // that block.
    EXPECT_EQ(label.text(), QStringLiteral("File Version: 1.0.0.4"));
    EXPECT_EQ(label.LangCharset(), QStringLiteral("040904E4")) << "the first translation is kept";
}

TEST(VersionLabel, ResolvedLanguageStaysForLaterRefreshes)
{
    testing::TempFolder folder;
    TVersionDescription description = UsualDescription();
    // The first pair wins, although its table "040704B0" stands second in the block.
    description.Translations = {{0x0407, 0x04B0}, {0x0409, 0x04E4}};
    description.StringTables.push_back({"040704B0", {{"FileVersion", "deutsch"}}});
    folder.Write("program", ElfOf(description));
    TVersionLabel label(QString::fromStdString(folder / "program"));
    EXPECT_EQ(label.text(), QStringLiteral("File Version: deutsch"));
    EXPECT_EQ(label.LangCharset(), QStringLiteral("040704B0"));

    // The first translation goes, but its table stays in the block. The label keeps using
    // "040704B0"; a fresh lookup would choose "040904E4" and show 2.3.4.5.
    description.Translations = {{0x0409, 0x04E4}};
    folder.Write("program", ElfOf(description));
    label.Refresh();
    EXPECT_EQ(label.text(), QStringLiteral("File Version: deutsch"));
}

TEST(VersionLabel, ShowsTheProductVersionOfTheRunningProgram)
{
    TVersionLabel label;
    label.SetVersionResource(TVersionResources::vrProductName);
    EXPECT_EQ(label.text(), QStringLiteral("Product Name: Quillory"));
    label.SetVersionResource(TVersionResources::vrCompanyName);
    EXPECT_EQ(label.text(), QStringLiteral("Company Name: Tamberlow Software"));
}

TEST(VersionLabel, FitsItsSizeToTheText)
{
    TVersionLabel label;
    const int shortWidth = label.width();
    // Changing the prefix has to widen the label by itself, as no resize is requested here.
    label.SetInfoPrefix(QStringLiteral("The version of this program file is"));
    EXPECT_GT(label.width(), shortWidth);
}

TEST(VersionLabel, ScreenshotOfTheFileVersion)
{
    TVersionLabel label;
    label.show();
    testing::SaveScreenshot(label, QStringLiteral("VersionLabel"));
}

} // namespace
} // namespace quillory
