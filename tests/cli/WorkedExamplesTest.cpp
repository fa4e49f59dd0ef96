// quillory-convert --stdin turns each example page below, with its options,
// into exactly the markup listed with it, and for today's browsers into the
// page itself with insertions only.
#include "engine/page/BuiltInScripts.h"
#include "tests/support/RunProgram.h"
#include "tests/support/Subsequence.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory {
namespace {

using testing::IsWithOneInsertion;

using testing::RunProgram;

const std::string kTool = QUILLORY_CONVERT;

// Each element ends with CR LF, the last one too: {"<body>", "text"} gives "<body>\r\ntext\r\n".
// Source lines that the conversion joins must therefore stand together in one element.
std::string PageBytes(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Takes the first list by value, so it can be extended without touching the caller's, and calls
// can be nested to put a script's lines between the lines of a page.
std::vector<std::string> Concat(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// Stops before the closing bracket, because the tag's own attributes follow in the expected text,
// as in kAnchor + " href=a.htm>".
const std::string kAnchor = R"(<a onMouseOver="this.className='over'" onMouseOut="this.className=''")";
const std::string kFont = R"(<font onMouseOver="this.className='over'" onMouseOut="this.className=''")";
// The spaces at both ends are part of the expected bytes: an attribute that follows with its own
// space ends up behind two.
const std::string kFlyLeft = R"( animdyn="flyLeft" style="position: relative !important; left: 10000 !important" )";

struct ExampleCase {
    const char* name;
    // Without --stdin and --target, which the tests put in front, so one row serves both targets.
    std::vector<std::string> options;
    std::string input;
    // The lines expected from the default target, without their line ends. The test for today's
    // browsers does not use them.
    std::vector<std::string> output;

};

class WorkedExampleTest : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(WorkedExampleTest, ConvertsTheExamplePageByteForByte)
{
    std::vector<std::string> args{"--stdin"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const auto result = RunProgram(kTool, args, GetParam().input);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, PageBytes(GetParam().output));
}

// Checks a property instead of fixed text, so it needs no expected output for each row. The second
// run gets the first one's result and the same options and must change nothing, which fails if
// effects are inserted again into a page that has them.
TEST_P(WorkedExampleTest, ForTodaysBrowsersKeepsEveryByteAndConvertsOnlyOnce)
{
    std::vector<std::string> args{"--stdin", "--target=current"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const auto once = RunProgram(kTool, args, GetParam().input);
    ASSERT_EQ(once.ExitCode, 0) << once.Err;
    EXPECT_TRUE(IsWithOneInsertion(GetParam().input, once.Out)) << once.Out;
    const auto twice = RunProgram(kTool, args, once.Out);
    ASSERT_EQ(twice.ExitCode, 0) << twice.Err;
    EXPECT_EQ(twice.Out, once.Out);
}

// A size of 12 becomes 12pt, and in a link that holds a font tag the handlers go on that tag, not
// on the anchor. Transition 0 is a real choice and is written out, not treated as off. Images are
// numbered from 1 in page order, and the script names them by the same ids. The long scripts come
// from BuiltInScriptTexts, so these rows check where a script goes, not its wording.
INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleTest,
    ::testing::Values(
        ExampleCase{"LinkPiecesAndHoverStyle",
            {"--links=Navy", "--link-size=12", "--font-weight=bolder", "--font-style=normal", "--animation=off"},
            "<html><head></head>\n<body>\n<a href=a.htm>Home</a>\n<a href=a.htm><font color=red>Home</font></a>\n",
            {"<html><head></head>"
             "<STYLE>.over{font-size: 12pt;color: Navy;font-weight: bolder;font-style: normal}</STYLE>",
                "<body>", kAnchor + " href=a.htm>Home</a> <a href=a.htm>" + kFont + " color=red>Home</font></a>"}},
        ExampleCase{"PageTransitions",
            {"--links=None", "--animation=off", "--enter=0", "--enter-duration=3", "--exit=12", "--exit-duration=5"},
            "<html><head><title>t</title></head>\n<body>\ntext\n",
            {R"x(<html><head> <META http-equiv="Page-Enter" content="RevealTrans (Duration=3, Transition=0)">)x"
             R"x( <META http-equiv="Page-Exit" content="RevealTrans (Duration=5, Transition=12)"><title>t</title></head>)x",
                "<body>", "text"}},
        ExampleCase{"ImageTransitionsOfTwoImages",
            {"--links=None", "--animation=off", "--image-transition=5", "--image-duration=3"},
            "<html>\n<body>\n<img src=a.gif>\n<img src=b.gif>\n</body>\n</html>\n",
            Concat({"<html>", "<body>",
                       R"(<img  id=picstrans1 STYLE="FILTER:revealTrans(duration=3, transition=5); visibility:hidden" src=a.gif> )"
                       R"(<img  id=picstrans2 STYLE="FILTER:revealTrans(duration=3, transition=5); visibility:hidden" src=b.gif> )"
                       R"(</body> <SCRIPT LANGUAGE="JavaScript"> )",
                       " function Announce(){"},
                Concat(BuiltInScriptTexts().BrowserCheck,
                    {R"(picstrans1.filters[0].apply();picstrans1.style.visibility="visible";picstrans1.filters[0].play();)"
                     R"(picstrans2.filters[0].apply();picstrans2.style.visibility="visible";picstrans2.filters[0].play();)"
                     "} Announce();</SCRIPT></html>"}))},
        ExampleCase{"AnimatedHeadingImageAndBody",
            {"--links=None", "--animation=flyLeft", "--animate=both"},
            "<html><head></head>\n<body bgcolor=white>\n<h2>News</h2>\n<img src=a.gif>\n",
            Concat(Concat({"<html><head>"}, BuiltInScriptTexts().AnimationScript),
                {"</head>", R"x(<body onload="animationDynamic()"  bgcolor=white>)x",
                    "<h2" + kFlyLeft + ">News</h2> <img" + kFlyLeft + " src=a.gif>"})},
        ExampleCase{"SpiralImage", {"--links=None", "--animation=spiral", "--animate=images"},
            "<html>\n<body>\n<img src=a.gif>\n",
            {"<html>", R"x(<body onload="animationDynamic()" >)x",
                R"(<img animdyn="spiral" style="position: relative !important; left: 10000 !important"  src=a.gif>)"}}),
    testing::CaseName);

} // namespace
} // namespace quillory
