/*
 * Pins down how ParseCommandLine turns arguments into a TConvertRequest and a TEffectSettings, and
 * what UsageText prints. The request carries the action and the paths, while the effect options
 * land in the settings object passed in. Several tests parse twice into one object, so the order
 * of their calls matters. Refused command lines are rows of one table, run by a single
 * parameterized test.
 */
#include "cli/CommandLine.h"
#include "engine/settings/EffectChoices.h"
#include "tests/support/TableCase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillory {
namespace {

using ::testing::HasSubstr;

// With no --target given, the settings must end up at otIe4.
TEST(CommandLineTest, TwoOperandsAreTheSourceAndTheDestination)
{
    TEffectSettings s;
    const auto request = ParseCommandLine({"src", "dst"}, s);
    EXPECT_EQ(request.Action, TConvertRequest::Mode::ConvertFolder);
    EXPECT_EQ(request.Source, "src");
    EXPECT_EQ(request.Dest, "dst");
    EXPECT_EQ(s.Target, TOutputTarget::otIe4);
}

TEST(CommandLineTest, TargetIsNamedEitherWay)
{
    TEffectSettings s;
    ParseCommandLine({"--target=current", "a", "b"}, s);
    EXPECT_EQ(s.Target, TOutputTarget::otCurrent);
    // The settings hold otCurrent from the first call, so otIe4 afterwards cannot be just an
    // untouched starting value.
    ParseCommandLine({"--target", "ie4", "a", "b"}, s);
    EXPECT_EQ(s.Target, TOutputTarget::otIe4);
}

// The column spacing is part of the expected text, so realigning the help means changing these
// strings too.
TEST(CommandLineTest, HelpSaysWhatEachTargetGives)
{
    EXPECT_THAT(UsageText(), HasSubstr("--target=ie4             pages for Internet Explorer 4 browsers (default)"));
    EXPECT_THAT(UsageText(), HasSubstr("--target=current         pages for today's browsers"));
}

TEST(CommandLineTest, HelpFitsEightyColumnsAndStillNamesEveryValue)
{
    const std::string help = UsageText();
    std::size_t start = 0;
    // The distance from start to end is the line's length without its line feed, so exactly 80
    // characters still pass. Text after the last line feed is not measured.
    for (std::size_t end = help.find('\n'); end != std::string::npos; start = end + 1, end = help.find('\n', start))
        EXPECT_LE(end - start, 80U) << help.substr(start, end - start);
    // Wrapping the lists to fit the width must not split a name, or a reader could not copy it
    // from the help.
    for (const std::string_view value : kColorNames)
        EXPECT_THAT(help, HasSubstr(std::string(value))) << "a value cut by a line break";
    for (const std::string_view value : kAnimationNames)
        EXPECT_THAT(help, HasSubstr(std::string(value))) << "a value cut by a line break";
}

// Mixes both spellings in one command line, so a value taken from the wrong argument would shift
// the ones after it. Naming a transition also switches it on, even for "0", which is a real choice
// and not "off". The color None is kept as the name while LinksOn goes false, and an empty link
// size becomes "normal".
TEST(CommandLineTest, TakesValuesAfterAnEqualsSignOrAsTheNextArgument)
{
    TEffectSettings s;
    ParseCommandLine({"--links=None", "--enter", "23", "--exit=0", "--image-transition", "5", "--image-duration=60",
                         "--link-size=", "--font-weight", "900", "--animation=dropWord", "--animate=both", "a", "b"},
        s);
    EXPECT_FALSE(s.LinksOn);
    EXPECT_EQ(s.LinkColor, "None");
    EXPECT_TRUE(s.EnterTransOn);
    EXPECT_EQ(s.EnterTrans, "23");
    EXPECT_TRUE(s.ExitTransOn);
    EXPECT_EQ(s.ExitTrans, "0");
    EXPECT_TRUE(s.OtherTransOn);
    EXPECT_EQ(s.OtherTrans, "5");
    EXPECT_EQ(s.OtherDur, "60");
    EXPECT_EQ(s.LinkSize, "normal");
    EXPECT_EQ(s.FontWeight, "900");
    EXPECT_EQ(s.Animation, "dropWord");
    EXPECT_TRUE(s.AniHeadings);
    EXPECT_FALSE(s.AniImages) << "word animations and image transitions never animate images";
    EXPECT_TRUE(s.AnimationOn);
}

// There are two ways to switch animation off. The word "off" acts as a switch and is not stored as
// a name, so Animation still reads "spiral".
TEST(CommandLineTest, AnimatingNothingSwitchesAnimationOff)
{
    TEffectSettings s;
    ParseCommandLine({"--animate=none", "a", "b"}, s);
    EXPECT_FALSE(s.AnimationOn);
    ParseCommandLine({"--animation", "off", "a", "b"}, s);
    EXPECT_FALSE(s.AnimationOn);
    EXPECT_EQ(s.Animation, "spiral");
}

// The same flag without the target is refused; the Cases table below holds that row.
TEST(CommandLineTest, SharedAssetsAreOffUnlessAskedForWithTheTargetForTodaysBrowsers)
{
    TEffectSettings s;
    ParseCommandLine({"--target=current", "a", "b"}, s);
    EXPECT_FALSE(s.SharedAssets);
    ParseCommandLine({"--shared-assets", "--target=current", "a", "b"}, s);
    EXPECT_TRUE(s.SharedAssets);
}

// One refused command line and a part of the message it must produce.
struct BadUsage {
    std::vector<std::string> args;
    // Matched as a substring, so a row can check just the option's name or a longer piece of the
    // wording.
    const char* mentions;

    static constexpr auto kShownAs = &BadUsage::args;
};

class BadUsageTest : public ::testing::TestWithParam<BadUsage> {};

// Only EUsageError counts as a refusal: any other exception leaves the test body and GoogleTest
// reports it as a failure. FAIL covers the case where the parser returns normally.
TEST_P(BadUsageTest, IsRefusedWithAMessageNamingTheOption)
{
    TEffectSettings s;
    try {
        ParseCommandLine(GetParam().args, s);
        FAIL() << "accepted";
    } catch (const EUsageError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().mentions));
    }
}

// The numeric rows sit just outside the limits (24 after 23, 61 after 60) or use a spelling that
// is refused although its value would fit, such as "07" and "+3". Names are case-sensitive, hence
// "Italic" and "IE4". The link size rows hold a line break, a blank or style sheet syntax, none of
// which may pass as a size. The remaining rows cover missing values, unknown options, wrong
// operands, and options that need another target or exclude each other.
INSTANTIATE_TEST_SUITE_P(Cases, BadUsageTest,
    ::testing::Values(BadUsage{{"--links=navy", "a", "b"}, "--links takes one of: None, Black"},
        BadUsage{{"--enter=24", "a", "b"}, "--enter takes a whole number from 0 to 23"},
        BadUsage{{"--enter=07", "a", "b"}, "--enter"}, BadUsage{{"--exit=-1", "a", "b"}, "--exit"},
        BadUsage{{"--enter-duration=61", "a", "b"}, "from 0 to 60"},
        BadUsage{{"--image-duration=+3", "a", "b"}, "--image-duration"},
        BadUsage{{"--font-style=Italic", "a", "b"}, "--font-style takes one of: normal, italic, oblique"},
        BadUsage{{"--font-weight=850", "a", "b"}, "--font-weight"},
        BadUsage{{"--animation=spin", "a", "b"}, "--animation takes one of: flyBottom"},
        BadUsage{{"--animate=all", "a", "b"}, "headings, images, both, none"},
        BadUsage{{"--link-size=1\n2", "a", "b"}, "--link-size takes normal, a number of points"},
        BadUsage{{"--link-size=1}</STYLE><SCRIPT>alert(1)</SCRIPT><STYLE>.x{", "a", "b"},
            "--link-size takes normal, a number of points"},
        BadUsage{{"--link-size=12 px", "a", "b"}, "--link-size takes normal, a number of points"},
        BadUsage{{"--target=IE4", "a", "b"}, "--target takes one of: ie4, current"},
        BadUsage{{"--target"}, "--target needs a value"},
        BadUsage{{"--colour=Red", "a", "b"}, "unknown option --colour"},
        BadUsage{{"-x", "a", "b"}, "unknown option -x"}, BadUsage{{"--enter"}, "--enter needs a value"},
        BadUsage{{"only-one"}, "SOURCE and DEST"}, BadUsage{{"--stdin", "a"}, "--stdin takes no SOURCE"},
        BadUsage{{"--shared-assets", "a", "b"}, "--shared-assets is for --target=current only"},
        BadUsage{{"--target=current", "--shared-assets", "--stdin"}, "it does not go with --stdin"},
        BadUsage{{"--target=current", "--skip=nav,", "a", "b"}, "--skip takes CSS selectors separated by commas"},
        BadUsage{{"--target=current", "--only=p::before", "a", "b"}, "pseudo-elements"},
        BadUsage{{"--skip=nav", "a", "b"}, "--only and --skip are for --target=current only"},
        BadUsage{{"--preview=a.htm"}, "--preview is for --target=current only"},
        BadUsage{{"--target=current", "--preview=a.htm", "a", "b"}, "--preview takes no SOURCE"},
        BadUsage{{"--target=current", "--preview"}, "--preview needs a value"}));

// The path after --preview becomes the Source, so no operands follow. Selector lists are kept
// exactly as typed, with the blank after the comma, and each list is a single argument.
TEST(CommandLineTest, ScopeAndPreviewAreTakenForTheTargetForTodaysBrowsers)
{
    TEffectSettings s;
    const TConvertRequest request = ParseCommandLine(
        {"--target=current", "--only", "main, article", "--skip=nav, .sidebar", "--preview", "site/index.htm"}, s);
    EXPECT_EQ(request.Action, TConvertRequest::Mode::Preview);
    EXPECT_EQ(request.Source, "site/index.htm");
    EXPECT_EQ(s.OnlyInside, "main, article");
    EXPECT_EQ(s.SkipInside, "nav, .sidebar");
}

} // namespace
} // namespace quillory
