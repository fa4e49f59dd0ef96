/*
 * Checks the two steps that put an animation into a page for the ie4 target, both of which change
 * a list of lines in place. MarkAnimatedElements writes an attribute text into the chosen headings
 * and images, adds a load call to the body line when something was marked, and reports that
 * through the page's AnimInserted flag. InsertAnimationScript splits the line with the head end
 * and puts the script lines in between. The tables compare whole line lists, so unmarked elements
 * are checked too.
 */
#include "engine/ie4/AnimationMarkup.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

// The blanks at both ends belong to the mark. Put behind "<img" in "<img src=a.gif>", it therefore
// leaves two blanks before src: its own and the one already there.
const std::string kMark = R"( animdyn="flyLeft" style="position: relative !important; left: 10000 !important" )";
// The x in the delimiter is needed because the text contains a bracket followed by a quote, which
// would end a plain raw string.
const std::string kLoad = R"x( onload="animationDynamic()" )x";

struct MarkCase {
    const char* name;
    bool headings;
    bool images;
    DocLines before;
    DocLines after;
    bool inserted;

};

class MarkAnimatedElementsTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkAnimatedElementsTest, MarksTheChosenElementsOnEveryLine)
{
    TEffectSettings settings;
    TPageInHand page;
    settings.Animation = "flyLeft";
    settings.AniHeadings = GetParam().headings;
    settings.AniImages = GetParam().images;
    // The flag starts as the opposite of what is expected, so a case passes only if the call sets
    // it, to false as well as to true.
    page.AnimInserted = !GetParam().inserted;
    DocLines lines = GetParam().before;
    MarkAnimatedElements(settings, page, lines);
    EXPECT_EQ(lines, GetParam().after);
    EXPECT_EQ(page.AnimInserted, GetParam().inserted);
}

// Each search marks the lowest level still ahead and goes on behind it. In
// "<h2>a<h1>b<h3>c<h2>d<h9>e" the first search takes h1 and passes over the h2 before it, the next
// takes the second h2 and passes over h3, and the last takes h9. Levels 1 to 9 count, but h0 does
// not.
INSTANTIATE_TEST_SUITE_P(Headings, MarkAnimatedElementsTest,
    ::testing::Values(
        MarkCase{"Heading", true, false, {"<h2>News</h2>"}, {"<h2" + kMark + ">News</h2>"}, true},
        MarkCase{"LowerLevelLaterWinsOverTheHigherBefore", true, false, {"<h2>a</h2><H1>b</h1>"},
            {"<h2>a</h2><H1" + kMark + ">b</h1>"}, true},
        MarkCase{"RisingLevelsAreAllMarked", true, false, {"<h1>a<h2>b<h2>c<h3>d"},
            {"<h1" + kMark + ">a<h2" + kMark + ">b<h2" + kMark + ">c<h3" + kMark + ">d"}, true},
        MarkCase{"FallingLevelsMarkOnlyTheLast", true, false, {"<h3>x<h2>y<h1>z"}, {"<h3>x<h2>y<h1" + kMark + ">z"},
            true},
        MarkCase{"EachSearchTakesTheLowestLevelStillAhead", true, false, {"<h2>a<h1>b<h3>c<h2>d<h9>e"},
            {"<h2>a<h1" + kMark + ">b<h3>c<h2" + kMark + ">d<h9" + kMark + ">e"}, true},
        MarkCase{"HeadRuleAndHtmlTagsAreNoHeadings", true, false, {"<html><head><hr><h0>", "<body>"},
            {"<html><head><hr><h0>", "<body>"}, false},
        MarkCase{"HeadingsInTheHeadCountAndTheBodyCalls", true, false, {"<head><h1>t</h1></head>", "<body>"},
            {"<head><h1" + kMark + ">t</h1></head>", "<body" + kLoad + ">"}, true}),
    testing::CaseName);

// Only blanks may stand between "<img" and src; with another attribute in between, the image is
// left alone and the flag stays false. The mark goes directly behind "<img", before those blanks.
INSTANTIATE_TEST_SUITE_P(Images, MarkAnimatedElementsTest,
    ::testing::Values(
        MarkCase{"Image", false, true, {"<img src=a.gif>"}, {"<img" + kMark + " src=a.gif>"}, true},
        MarkCase{"ImageInCapitals", false, true, {"<IMG SRC=a.gif>"}, {"<IMG" + kMark + " SRC=a.gif>"}, true},
        MarkCase{"SeveralBlanksBeforeSrc", false, true, {"<img   src=a>"}, {"<img" + kMark + "   src=a>"}, true},
        MarkCase{"ImageAfterSpacesOfAnEarlierImageIsCutWhereItStands", false, true, {"<img   alt=x><img src=a>"},
            {"<img   alt=x><img" + kMark + " src=a>"}, true},
        MarkCase{"AttributeBeforeSrcIsNoImage", false, true, {"<img alt=x src=a>"}, {"<img alt=x src=a>"}, false},
        MarkCase{"NumberedImageIsNoImage", false, true, {"<img  id=picstrans1 STYLE=\"x\" src=a>"},
            {"<img  id=picstrans1 STYLE=\"x\" src=a>"}, false},
        MarkCase{"EveryImageOfEveryLine", false, true, {"<img src=1><img src=2>", "<img src=3>"},
            {"<img" + kMark + " src=1><img" + kMark + " src=2>", "<img" + kMark + " src=3>"}, true},
        MarkCase{"HeadingsAreLeftWhenOnlyImagesAreChosen", false, true, {"<h1>t</h1>"}, {"<h1>t</h1>"}, false},
        MarkCase{"NothingChosenMarksNothing", false, false, {"<body>", "<h1>t</h1><img src=a>"},
            {"<body>", "<h1>t</h1><img src=a>"}, false}),
    testing::CaseName);

// The call goes into the first line with "<body" in any letter case, even inside a comment, and
// later body tags stay as they are. It depends on a mark having been made, although the body line
// usually comes before the marked elements.
INSTANTIATE_TEST_SUITE_P(LoadCall, MarkAnimatedElementsTest,
    ::testing::Values(
        MarkCase{"BodyTagGetsTheLoadCall", true, false, {"<body bgcolor=white>", "<h2>News</h2>"},
            {R"x(<body onload="animationDynamic()"  bgcolor=white>)x", "<h2" + kMark + ">News</h2>"}, true},
        MarkCase{"FirstLineWithBodyEvenInAComment", true, false, {"<!-- <BODY -->", "<body onload=f()>", "<h1>"},
            {"<!-- <BODY" + kLoad + " -->", "<body onload=f()>", "<h1" + kMark + ">"}, true},
        MarkCase{"NoBodyNoLoadCall", true, false, {"<h1>"}, {"<h1" + kMark + ">"}, true}),
    testing::CaseName);

TEST(MarkAnimatedElementsTextTest, NamesTheChosenAnimation)
{
    TEffectSettings settings;
    TPageInHand page;
    settings.Animation = "spiral";
    settings.AniImages = true;
    DocLines lines{"<img src=a>"};
    MarkAnimatedElements(settings, page, lines);
    EXPECT_EQ(lines[0],
        R"(<img animdyn="spiral" style="position: relative !important; left: 10000 !important"  src=a>)");
}

struct ScriptCase {
    const char* name;
    DocLines before;
    DocLines after;

};

class InsertAnimationScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(InsertAnimationScriptTest, PutsTheScriptLinesBeforeTheFirstHeadEnd)
{
    DocLines lines = GetParam().before;
    InsertAnimationScript(lines, {"<script>", "  go()", "</script>"});
    EXPECT_EQ(lines, GetParam().after);
}

// The text before the head end stays on its line, and the head end starts a new line behind the
// script together with what follows it. A head end at the start of a line therefore leaves an
// empty line. Later head ends get nothing, and a page without one is unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, InsertAnimationScriptTest,
    ::testing::Values(
        ScriptCase{"StyleBlockMovesWithTheHeadEnd", {"<html><head><title>t</title></HEAD><STYLE>s</STYLE>", "<body>"},
            {"<html><head><title>t</title>", "<script>", "  go()", "</script>", "</HEAD><STYLE>s</STYLE>", "<body>"}},
        ScriptCase{"HeadEndBeginningALineLeavesItEmpty", {"<head>", "</head>", "x</head>"},
            {"<head>", "", "<script>", "  go()", "</script>", "</head>", "x</head>"}},
        ScriptCase{"PageWithoutHeadEndIsLeftAlone", {"<head>", "<body>"}, {"<head>", "<body>"}}),
    testing::CaseName);

} // namespace
} // namespace quillory
