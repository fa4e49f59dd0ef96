/*
 * Checks the mouse-over attributes put on links and the style block that goes with them.
 * AddLinkHover rewrites the line after the body line, and its cases compare the whole page.
 * LinkHoverPoints gives the insertion offsets alone, which a random test holds against
 * PointsPieceByPiece, a slow version that applies the rule literally. AddHoverStyle is tested
 * apart from the links, since it works on the head end and reads only the settings.
 */
#include "engine/ie4/LinkHover.h"
#include "engine/ie4/CollapseTagSpaces.h"
#include "engine/page/SearchRule.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace quillory {
namespace {

const std::string kAnchor = R"(<a onMouseOver="this.className='over'" onMouseOut="this.className=''")";
const std::string kFont = R"(<font onMouseOver="this.className='over'" onMouseOut="this.className=''")";
// The leading blank separates the attributes from the tag name they are inserted behind; kAnchor
// and kFont are the two tag names followed by this same text.
const std::string kEvents = R"( onMouseOver="this.className='over'" onMouseOut="this.className=''")";

struct LinkCase {
    const char* name;
    std::string joined;
    std::string expected;

};

class AddLinkHoverTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AddLinkHoverTest, RewritesTheJoinedBodyLine)
{
    TPageInHand page;
    // The line with index 2 is the one to rewrite; the two before it must come back unchanged.
    page.BodyLine = 1;
    DocLines lines{"<html>", "<body>", GetParam().joined};
    AddLinkHover(page, lines);
    EXPECT_EQ(lines, (DocLines{"<html>", "<body>", GetParam().expected}));
}

// A line is handled in pieces that end at /a> in either case, and text after the last such end is
// copied. Within a piece the link must come after the first mouse-over and the first image, if
// there are any. A font tag behind the link takes the attributes in place of the anchor. A piece
// is gone through twice, so two links in it are rewritten and a third is not.
INSTANTIATE_TEST_SUITE_P(Pieces, AddLinkHoverTest,
    ::testing::Values(
        LinkCase{"PlainLinkGetsTheAttributesOnItsAnchor", "<a href=a.htm>Home</a>", kAnchor + " href=a.htm>Home</a>"},
        LinkCase{"FontAfterTheLinkGetsTheAttributes", "<a href=a.htm><font color=red>Home</font></a>",
            "<a href=a.htm>" + kFont + " color=red>Home</font></a>"},
        LinkCase{"FontBeforeTheLinkLeavesThemToTheAnchor", "<font size=2><a href=x>y</a></font>",
            "<font size=2>" + kAnchor + " href=x>y</a></font>"},
        LinkCase{"ClosingTagInCapitalsEndsAPiece", "<A HREF=x>y</A>", kAnchor + " HREF=x>y</A>"},
        LinkCase{"AnySlashAGreaterThanEndsAPiece", "<a href=x>1/a> <font>2</a>", kAnchor + " href=x>1/a> <font>2</a>"},
        LinkCase{"TextAfterTheLastPieceIsCopied", "<a href=x>y</a> tail <a href=z>",
            kAnchor + " href=x>y</a> tail <a href=z>"},
        LinkCase{"LineWithoutClosingTagIsCopied", "<a href=x>y", "<a href=x>y"},
        LinkCase{"SeveralSpacesAfterTheFirstAnchorAreSkipped", "<a    href=x>y</a>", kAnchor + "    href=x>y</a>"},
        LinkCase{"SeveralSpacesAfterALaterAnchorAreNot", "<a name=n><a   href=x>y</a>", "<a name=n><a   href=x>y</a>"},
        LinkCase{"AnotherAttributeBeforeHrefIsNoLink", "<a class=c href=x>y</a>", "<a class=c href=x>y</a>"},
        LinkCase{"MouseOverAfterTheLinkLeavesItAlone", R"x(<a href=x onMouseOver="f()">y</a>)x",
            R"x(<a href=x onMouseOver="f()">y</a>)x"},
        LinkCase{"ImageAfterTheLinkLeavesItAlone", "<a href=x><img src=p.gif></a>", "<a href=x><img src=p.gif></a>"},
        LinkCase{"OnlyTheFirstMouseOverCounts", "<b onmouseover=f><a href=x onmouseover=g>y</a>",
            "<b onmouseover=f>" + kAnchor + " href=x onmouseover=g>y</a>"},
        LinkCase{"OnlyTheFirstImageCounts", "<IMG SRC=p.gif><a href=x><img src=q.gif></a>",
            "<IMG SRC=p.gif>" + kAnchor + " href=x><img src=q.gif></a>"},
        LinkCase{"TwoLinksInOnePieceAreBothRewritten", "<a href=1>1 <a href=2>2</a>",
            kAnchor + " href=1>1 " + kAnchor + " href=2>2</a>"},
        LinkCase{"AThirdLinkInOnePieceIsNot", "<a href=1>1 <a href=2>2 <a href=3>3</a>",
            kAnchor + " href=1>1 " + kAnchor + " href=2>2 <a href=3>3</a>"},
        LinkCase{"SecondTimeThroughSeesTheFirstRewrite", "<b onmouseover=f><a href=x><font>y</font></a>",
            "<b onmouseover=f><a href=x>" + kFont + kEvents + ">y</font></a>"},
        LinkCase{"EachPieceIsRewrittenOnItsOwn", "<a href=1>1</a> <a href=2><font>2</font></a>",
            kAnchor + " href=1>1</a> <a href=2>" + kFont + ">2</font></a>"},
        LinkCase{"LinkAfterSpacesOfAnEarlierAnchorIsCutWhereItStands", "<a   name=x>x<a href=y>z</a>",
            "<a   name=x>x" + kAnchor + " href=y>z</a>"},
        LinkCase{"LinkAfterSpacesOfAnEarlierAnchorIsComparedWhereItStands",
            "<a           <font><a href=y>z</a>", "<a           <font>" + kAnchor + " href=y>z</a>"},
        LinkCase{"EmptyLineStaysEmpty", "", ""}),
    testing::CaseName);

// Links on the head and body lines look just like the one that is rewritten, so only the index can
// tell them apart.
TEST(AddLinkHoverLinesTest, RewritesOnlyTheLineAfterTheBodyLine)
{
    TPageInHand page;
    page.BodyLine = 1;
    DocLines lines{"<head><a href=h>h</a>", "<body><a href=b>b</a>", "<a href=j>j</a>"};
    AddLinkHover(page, lines);
    EXPECT_EQ(lines, (DocLines{"<head><a href=h>h</a>", "<body><a href=b>b</a>", kAnchor + " href=j>j</a>"}));
}

TEST(AddLinkHoverLinesTest, DoesNothingWithoutALineAfterTheBodyLine)
{
    TPageInHand page;
    // With BodyLine 0 and a single line, index 1 does not exist, and the call must leave the page
    // as it is.
    page.BodyLine = 0;
    DocLines lines{"<html><body><a href=b>b</a></body></html>"};
    AddLinkHover(page, lines);
    EXPECT_EQ(lines, (DocLines{"<html><body><a href=b>b</a></body></html>"}));
}

// The rule as it reads, one piece at a time: cut after every "/a>", and each
// piece searched whole, twice over.
std::vector<std::size_t> PointsPieceByPiece(std::string_view line)
{
    const auto rewrite = [](std::string& piece) -> std::optional<std::size_t> {
        // The result is a position in the piece itself, not in the collapsed copy. The comparisons
        // below need that: blanks dropped from an earlier anchor would otherwise make the link
        // seem to stand before a font tag that precedes it.
        const std::size_t link = FindTextCollapsed(piece, "<a ", "<a href");
        // A missing mouse-over or image gives 0, which is below any link position and so blocks
        // nothing. One that stands behind the link blocks the rewrite.
        if (link == 0 || link <= FindText(piece, "onmouseover") || link <= FindText(piece, "<IMG SRC"))
            return std::nullopt;
        const std::size_t font = FindText(piece, "<font");
        // Turns a position from 1 into an offset from 0 just behind the tag name. In <a
        // href=x><font> the font is found at 11, and 11 + 4 = 15 is the offset after its last
        // letter; for an anchor at 1 the offset is 2.
        const std::size_t at = link < font ? font + 4 : link + 1;
        piece.insert(at, kEvents);
        return at;
    };
    std::vector<std::size_t> points;
    // close is the position of the slash counted from 1, so close + 2 is the offset just past /a>,
    // where the next piece begins. The search takes rest + 1 because it also counts from 1.
    for (std::size_t rest = 0, close; (close = FindText(line, "/a>", rest + 1)) != 0; rest = close + 2) {
        std::string piece(line.substr(rest, close + 2 - rest));
        if (const auto first = rewrite(piece)) {
            points.push_back(rest + *first);
            // The second round searches the piece with the first insertion in it. An offset beyond
            // the first is shifted back by the inserted length, while an equal one already fits
            // the original line. The latter happens when a mouse-over before the link lets the
            // same font tag be chosen twice.
            if (const auto second = rewrite(piece))
                points.push_back(rest + (*second > *first ? *second - kEvents.size() : *second));
        }
    }
    return points;
}

TEST(LinkHoverPointsTest, AgreesWithThePieceByPieceRuleOnRandomLines)
{
    // Several tokens are only parts of tags, such as <fon and t>, so tags can also arise where two
    // tokens meet. The tab after the anchor name is no blank and must not be collapsed.
    const std::string tokens[] = {"<a href=x>", "<A  HREF=y>", "<a   href=z>", "<a name=n>", "<a ", "<a", "</a>", "/a>",
        "</A>", "<font>", "<FONT color=1>", "onmouseover=f", "ONMOUSEOVER", "<IMG SRC=p>", "<img src=q>", "href", " ",
        "  ", "t", "<b>", "<a\thref=w>", "<fon", "t>", "<IMG", " SRC"};
    // The fixed seed gives the same lines in each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        for (std::size_t n = random() % 24; n > 0; --n)
            line += tokens[random() % std::size(tokens)];
        ASSERT_EQ(LinkHoverPoints(line), PointsPieceByPiece(line)) << line;
    }
}

struct StyleCase {
    const char* name;
    const char* size;
    const char* weight;
    const char* style;
    std::string block;

};

class AddHoverStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(AddHoverStyleTest, PutsTheHoverTextsIntoTheStyleBlockUnchanged)
{
    TEffectSettings settings;
    settings.LinkSize = GetParam().size;
    settings.LinkColor = "Navy";
    settings.FontWeight = GetParam().weight;
    settings.FontStyle = GetParam().style;
    DocLines lines{"<html><head><title>t</title></head>"};
    AddHoverStyle(settings, lines);
    EXPECT_EQ(lines, (DocLines{"<html><head><title>t</title></head>" + GetParam().block}));
}

// A plain number such as 12 gets pt appended, while 14px and x-large are copied as they are. Empty
// texts leave their property in the block with no value.
INSTANTIATE_TEST_SUITE_P(Texts, AddHoverStyleTest,
    ::testing::Values(StyleCase{"Points", "12", "bolder", "normal",
                          "<STYLE>.over{font-size: 12pt;color: Navy;font-weight: bolder;font-style: normal}</STYLE>"},
        StyleCase{"NormalSizeGetsPointsToo", "normal", "bold", "italic",
            "<STYLE>.over{font-size: normalpt;color: Navy;font-weight: bold;font-style: italic}</STYLE>"},
        StyleCase{"ASizeWithItsUnitGetsNoPoints", "14px", "bolder", "normal",
            "<STYLE>.over{font-size: 14px;color: Navy;font-weight: bolder;font-style: normal}</STYLE>"},
        StyleCase{"ASizeKeywordGetsNoPoints", "x-large", "bolder", "normal",
            "<STYLE>.over{font-size: x-large;color: Navy;font-weight: bolder;font-style: normal}</STYLE>"},
        StyleCase{"EmptyWeightAndStyle", "10", "", "",
            "<STYLE>.over{font-size: 10pt;color: Navy;font-weight: ;font-style: }</STYLE>"}),
    testing::CaseName);

TEST(AddHoverStyleLinesTest, GoesDirectlyAfterTheFirstHeadEndOnly)
{
    TEffectSettings settings;
    settings.LinkSize = "9";
    settings.LinkColor = "Red";
    settings.FontWeight = "100";
    settings.FontStyle = "oblique";
    const std::string block = "<STYLE>.over{font-size: 9pt;color: Red;font-weight: 100;font-style: oblique}</STYLE>";
    // The head end occurs three times, twice in one line; the block goes in once, behind the
    // first, whose capitals are kept.
    DocLines lines{"<html>", "x</HEAD>y</head>", "</head>"};
    AddHoverStyle(settings, lines);
    EXPECT_EQ(lines, (DocLines{"<html>", "x</HEAD>" + block + "y</head>", "</head>"}));
}

// Without a head end there is no place for the block, and no line may be added for it.
TEST(AddHoverStyleLinesTest, LeavesAPageWithoutHeadEndAlone)
{
    TEffectSettings settings;
    DocLines lines{"<html><head>", "<body>"};
    AddHoverStyle(settings, lines);
    EXPECT_EQ(lines, (DocLines{"<html><head>", "<body>"}));
}

} // namespace
} // namespace quillory
