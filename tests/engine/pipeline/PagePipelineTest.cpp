/*
 * Checks the conversion of a whole page, from its bytes to the finished lines. The first tests
 * cover joining the lines after the body tag, with JoinBodyLines as the plain version.
 * ConvertPageBytes joins straight from the bytes, so its lines and BodyLine are compared with
 * splitting first and joining afterwards, on chosen and on random pages. The last tests switch
 * effects on singly and together and compare the complete result, which also fixes how the passes
 * affect one another.
 */
#include "engine/pipeline/PagePipeline.h"
#include "engine/page/WebPage.h"

#include "tests/support/PageLines.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace quillory {
namespace {

using testing::JoinBodyLines;

struct JoinCase {
    const char* name;
    DocLines before;
    std::int32_t bodyLine;
    DocLines after;

};

class JoinBodyLinesTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinBodyLinesTest, JoinsEverythingAfterTheLastBodyLine)
{
    TPageInHand page;
    // A leftover value that fits none of the cases, so the call has to set BodyLine itself.
    page.BodyLine = 99;
    DocLines lines = GetParam().before;
    JoinBodyLines(page, lines);
    EXPECT_EQ(page.BodyLine, GetParam().bodyLine);
    EXPECT_EQ(lines, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinBodyLinesTest,
    ::testing::Values(
        JoinCase{"EmptyMiddleLineLeavesTwoSpaces", {"<html>", "<body>", "a", "", "c"}, 1, {"<html>", "<body>", "a  c"}},
        JoinCase{"NoBodyJoinsAfterFirstLine", {"<html>", "a", " b "}, 0, {"<html>", "a  b "}},
        JoinCase{"LastBodyLineWins", {"<body>", "x", "<script>'<BODY'</script>", "y", "z"}, 2,
            {"<body>", "x", "<script>'<BODY'</script>", "y z"}},
        JoinCase{"BodyOnLastLineAddsNothing", {"<html>", "<body>x</body>"}, 1, {"<html>", "<body>x</body>"}},
        JoinCase{"OneLinePageStaysOneLine", {"<html><body></body></html>"}, 0, {"<html><body></body></html>"}},
        JoinCase{"SingleLineAfterBodyIsKept", {"<body>", "only"}, 0, {"<body>", "only"}}),
    testing::CaseName);

class ConvertPageLinesTest : public ::testing::Test {
protected:
    TEffectSettings settings;
    TPageInHand inHand;
    TScriptTexts scripts;
    DocLines lines;

    // Converts @p bytes for Internet Explorer 4 into lines: the page's own
    // lines when it is no web page.
    bool Convert(std::string bytes)
    {
        TConvertedPage converted;
        const bool isPage = ConvertPageBytes(settings, inHand, bytes, converted, scripts);
        // A page that is refused yields no converted lines, so the bytes are split here to give
        // the tests something to compare.
        lines = isPage ? std::move(converted.Lines) : SplitLines(bytes);
        return isPage;
    }
};

TEST_F(ConvertPageLinesTest, JoinsTheBodyOfAWebPageWithEveryEffectOff)
{
    EXPECT_TRUE(Convert("<html><head></head>\n<body>\nHello\r\nworld\r\n</body></html>\n"));
    // The line break at the very end adds neither a line nor a blank to the joined text.
    EXPECT_EQ(lines, (DocLines{"<html><head></head>", "<body>", "Hello world </body></html>"}));
}

TEST_F(ConvertPageLinesTest, LeavesAFileWithoutHtmlTagAsLoaded)
{
    EXPECT_FALSE(Convert("plain\ntext\n"));
    EXPECT_EQ(lines, (DocLines{"plain", "text"}));
}

// What loading the lines one by one and joining them gives.
DocLines LoadedAndJoined(const std::string& bytes, std::int32_t& bodyLine)
{
    TPageInHand page;
    DocLines lines = SplitLines(bytes);
    JoinBodyLines(page, lines);
    bodyLine = page.BodyLine;
    return lines;
}

TEST_F(ConvertPageLinesTest, TakesAPageWithANulByteInItsFirstBlockForNoText)
{
    using std::string_literals::operator""s;
    // The NUL byte comes after the html tag, so the tag alone would have made this a page.
    const std::string nul = "<html>\n<body>\0\nA\n"s;
    EXPECT_FALSE(Convert(nul));
    EXPECT_EQ(lines, SplitLines(nul));
    // Here the same NUL byte lies behind the first block, and the file counts as a page again.
    EXPECT_TRUE(Convert("<html>\n" + std::string(kFirstBlock, ' ') + "\n<body>\0\nA\n"s));
}

// A page that holds anything past its first block, NUL bytes included.
std::string PastTheFirstBlock(const std::string& rest)
{
    return "<html>" + std::string(kFirstBlock, ' ') + rest;
}

TEST_F(ConvertPageLinesTest, JoinsStraightFromTheBytesAsTheLinesWouldBeJoined)
{
    using std::string_literals::operator""s;
    // The pages differ mainly in their line ends: one break after the body line leaves nothing to
    // join, and a second one makes an empty line that must be kept. Others mix CR, LF and CR LF,
    // repeat the body tag, or carry NUL bytes beyond the first block.
    const std::string pages[] = {"<html>\r\n<body>\r\na\r\n\r\nb\r\n", "<html><body>", "<html>\n<body>\n",
        "<html>\n<body>\n\n", "<html>\r<body>\r\r\n", "\n<html>", "<html>\nx\r\ny\rz\n\r", "<html>\n\r\n",
        "<HTML>\n<BODY a>\n<body b>\nq\r\r\n", PastTheFirstBlock("\0\n<body>\0x\n\0"s), "<html>\n<body>\n a \n\r\n",
        "<html>\r\n<body>\r\n\r\n", "<html>\n<body>\r\r"};
    for (const std::string& page : pages) {
        // The starting value is no line index, so a BodyLine that was never set cannot match by
        // chance.
        std::int32_t bodyLine = -1;
        const DocLines expected = LoadedAndJoined(page, bodyLine);
        EXPECT_TRUE(Convert(page));
        EXPECT_EQ(lines, expected) << ::testing::PrintToString(page);
        EXPECT_EQ(inHand.BodyLine, bodyLine) << ::testing::PrintToString(page);
    }
}

TEST_F(ConvertPageLinesTest, JoinsRandomPagesAsTheLinesWouldBeJoined)
{
    using std::string_literals::operator""s;
    const std::string pieces[] = {"<html>", "<body>", "\r", "\n", "\r\n", "a", " ", "\0"s};
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        // Starting with an html tag and a full block of blanks makes each random page acceptable,
        // even when NUL bytes are drawn below.
        std::string page = PastTheFirstBlock("");
        // A CR and an LF drawn one after the other form a single break, so breaks also arise
        // across two pieces.
        for (std::size_t n = random() % 12; n > 0; --n)
            page += pieces[random() % std::size(pieces)];
        std::int32_t bodyLine = -1;
        const DocLines expected = LoadedAndJoined(page, bodyLine);
        ASSERT_TRUE(Convert(page));
        ASSERT_EQ(lines, expected) << ::testing::PrintToString(page);
        ASSERT_EQ(inHand.BodyLine, bodyLine) << ::testing::PrintToString(page);
    }
}

// Holds a head end, a heading, a link and an image, so the passes tested below have something to
// change. The last three lines become one when joined.
const DocLines kEffectPage{"<html><head><title>t</title></head>", "<body>", "<h1>Hi</h1> <a href=a.htm>A</a>",
    "<img src=p.gif>", "</body></html>"};
const std::string kAnchor = R"(<a onMouseOver="this.className='over'" onMouseOut="this.className=''")";
const std::string kStyle = "<STYLE>.over{font-size: 12pt;color: Navy;font-weight: bold;font-style: italic}</STYLE>";
const std::string kMetas = R"x( <META http-equiv="Page-Enter" content="RevealTrans (Duration=3, Transition=0)">)x"
                           R"x( <META http-equiv="Page-Exit" content="RevealTrans (Duration=5, Transition=12)">)x";
const std::string kNumbered =
    R"(<img  id=picstrans1 STYLE="FILTER:revealTrans(duration=3, transition=5); visibility:hidden" src=p.gif>)";
// The blank at the end stays in front of whatever follows, so a marked heading reads with a blank
// before its closing bracket.
const std::string kMark = R"( animdyn="flyLeft" style="position: relative !important; left: 10000 !important" )";
const std::string kOpening = R"(<SCRIPT LANGUAGE="JavaScript"> )";
const std::string kStarts =
    R"(picstrans1.filters[0].apply();picstrans1.style.visibility="visible";picstrans1.filters[0].play();)";

struct EffectCase {
    const char* name;
    std::function<void(TEffectSettings&)> choose;
    DocLines after;

};

class ConvertPageBytesTest : public ::testing::TestWithParam<EffectCase> {};

// The texts are filled in for all cases and choose only sets switches, so a text that turns up for
// an effect left off would show as a difference.
TEST_P(ConvertPageBytesTest, RunsTheChosenPassesInOrder)
{
    TEffectSettings settings;
    settings.LinkSize = "12";
    settings.LinkColor = "Navy";
    settings.FontWeight = "bold";
    settings.FontStyle = "italic";
    settings.EnterDur = "3";
    settings.EnterTrans = "0";
    settings.ExitDur = "5";
    settings.ExitTrans = "12";
    settings.OtherDur = "3";
    settings.OtherTrans = "5";
    settings.Animation = "flyLeft";
    GetParam().choose(settings);
    // The first list is expected before the head end, the second inside the image script; their
    // different contents show which one was used where.
    const TScriptTexts scripts{{"<script>", "</script>"}, {"  check"}};
    std::string bytes = testing::CrLfJoined(kEffectPage);
    TPageInHand page;
    TConvertedPage converted;
    EXPECT_TRUE(ConvertPageBytes(settings, page, bytes, converted, scripts));
    EXPECT_EQ(converted.Lines, GetParam().after);
}

// With all effects on, the image is numbered and hidden but gets no animation mark; it gets one
// only when image transitions are off. The script before the head end moves the body tag from
// index 1 to 4, and the link and image changes must still reach the line after it. Animation with
// neither headings nor images chosen adds no script and no onload, and choosing those two without
// the animation switch changes nothing.
INSTANTIATE_TEST_SUITE_P(Switches, ConvertPageBytesTest,
    ::testing::Values(
        EffectCase{"EveryEffect",
            [](TEffectSettings& s) {
                s.LinksOn = s.EnterTransOn = s.ExitTransOn = s.OtherTransOn = true;
                s.AnimationOn = s.AniHeadings = s.AniImages = true;
            },
            {"<html><head>" + kMetas + "<title>t</title>", "<script>", "</script>", "</head>" + kStyle,
                R"x(<body onload="animationDynamic()" >)x",
                "<h1" + kMark + ">Hi</h1> " + kAnchor + " href=a.htm>A</a> " + kNumbered + " </body>" + kOpening,
                " function Announce(){", "  check", kStarts + "} Announce();</SCRIPT></html>"}},
        EffectCase{"LinksOnly", [](TEffectSettings& s) { s.LinksOn = true; },
            {"<html><head><title>t</title></head>" + kStyle, "<body>",
                "<h1>Hi</h1> " + kAnchor + " href=a.htm>A</a> <img src=p.gif> </body></html>"}},
        EffectCase{"ExitTransitionOnly", [](TEffectSettings& s) { s.ExitTransOn = true; },
            {R"x(<html><head> <META http-equiv="Page-Exit" content="RevealTrans (Duration=5, Transition=12)">)x"
             "<title>t</title></head>",
                "<body>", "<h1>Hi</h1> <a href=a.htm>A</a> <img src=p.gif> </body></html>"}},
        EffectCase{"AnimatedImagesWithoutImageTransitions",
            [](TEffectSettings& s) { s.AnimationOn = s.AniImages = true; },
            {"<html><head><title>t</title>", "<script>", "</script>", "</head>",
                R"x(<body onload="animationDynamic()" >)x",
                "<h1>Hi</h1> <a href=a.htm>A</a> <img" + kMark + " src=p.gif> </body></html>"}},
        EffectCase{"AnimationWithNothingToMarkAddsNoScript", [](TEffectSettings& s) { s.AnimationOn = true; },
            {"<html><head><title>t</title></head>", "<body>",
                "<h1>Hi</h1> <a href=a.htm>A</a> <img src=p.gif> </body></html>"}},
        EffectCase{"SwitchesOffRunOnlyTheJoin", [](TEffectSettings& s) { s.AniHeadings = s.AniImages = true; },
            {"<html><head><title>t</title></head>", "<body>",
                "<h1>Hi</h1> <a href=a.htm>A</a> <img src=p.gif> </body></html>"}}),
    testing::CaseName);

} // namespace
} // namespace quillory
