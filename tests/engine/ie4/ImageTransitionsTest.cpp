/*
 * Checks that images after the body line are numbered, hidden and then revealed by a script placed
 * behind the page text. The fixture holds the settings and the page state, and Convert runs
 * AddImageTransitions on its own copy of the lines. Attribute and Starts build the expected text
 * for image n, and the layout tests put these pieces together. The script stands before the
 * closing html tag, and BodyLine ends up on the script's last line.
 */
#include "engine/ie4/ImageTransitions.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

const std::vector<std::string> kCheck{"  check one", "    check two"};
const std::string kOpening = R"(<SCRIPT LANGUAGE="JavaScript"> )";
const std::string kHead = " function Announce(){";
const std::string kClosing = "} Announce();</SCRIPT>";

std::string Attribute(int n)
{
    // The blanks at both ends matter: the text goes in behind the blank after img, so two blanks
    // stand before id and one before src.
    return " id=picstrans" + std::to_string(n)
        + R"( STYLE="FILTER:revealTrans(duration=3, transition=5); visibility:hidden" )";
}

std::string Starts(int n)
{
    const std::string name = "picstrans" + std::to_string(n);
    return name + ".filters[0].apply();" + name + R"(.style.visibility="visible";)" + name + ".filters[0].play();";
}

class AddImageTransitionsTest : public ::testing::Test {
protected:
    TEffectSettings settings;
    TPageInHand page;

    AddImageTransitionsTest()
    {
        settings.OtherDur = "3";
        settings.OtherTrans = "5";
    }

    // Runs the pass on a page whose body tag is line 1.
    DocLines Convert(DocLines lines)
    {
        // BodyLine is an index from 0, so the text to convert is lines[2].
        page.BodyLine = 1;
        AddImageTransitions(settings, page, lines, kCheck);
        return lines;
    }
};

TEST_F(AddImageTransitionsTest, NumbersTheImagesAndRevealsThemInTheScript)
{
    const DocLines lines = Convert({"<html>", "<body>", "<img src=a.gif> <IMG SRC=b.gif></body></html>"});
    EXPECT_EQ(lines,
        (DocLines{"<html>", "<body>",
            "<img " + Attribute(1) + "src=a.gif> <IMG " + Attribute(2) + "SRC=b.gif></body>" + kOpening, kHead,
            kCheck[0], kCheck[1], Starts(1) + Starts(2) + kClosing + "</html>"}));
    // The page text stays at index 2 and the script fills 3 to 6, which moves BodyLine from 1 to
    // 6.
    EXPECT_EQ(page.BodyLine, 6);
}

// Spells the result out in literals, so an error in Attribute or Starts cannot hide by standing on
// both sides of the comparison.
TEST_F(AddImageTransitionsTest, TheFirstImageGetsItsIdAHiddenRevealFilterAndItsStartInTheScript)
{
    const DocLines lines = Convert({"<html>", "<body>", "<img src=a.gif>"});
    EXPECT_EQ(lines[2],
        R"(<img  id=picstrans1 STYLE="FILTER:revealTrans(duration=3, transition=5); visibility:hidden" src=a.gif>)"
            + kOpening);
    EXPECT_EQ(lines[6], "picstrans1.filters[0].apply();picstrans1.style.visibility=\"visible\";"
                        "picstrans1.filters[0].play();} Announce();</SCRIPT>");
}

struct BodyCase {
    const char* name;
    std::string joined;
    std::string first;
    std::string last;

};

class ImageScriptLayoutTest : public AddImageTransitionsTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(ImageScriptLayoutTest, CutsTheBodyTextAtItsFirstHtmlEnd)
{
    const DocLines lines = Convert({"<html>", "<body>", GetParam().joined});
    EXPECT_EQ(lines, (DocLines{"<html>", "<body>", GetParam().first, kHead, kCheck[0], kCheck[1], GetParam().last}));
    EXPECT_EQ(page.BodyLine, 6);
}

// The text is cut at the first html end in any case, and that tag with all behind it follows the
// script. Only blanks may stand between img and src for an image to count. With three blanks the
// attributes go in after the first, which leaves two before src.
INSTANTIATE_TEST_SUITE_P(Cases, ImageScriptLayoutTest,
    ::testing::Values(BodyCase{"WithoutHtmlEnd", "text</body>", "text</body>" + kOpening, kClosing},
        BodyCase{"FirstHtmlEndOnly", "a</HTML>b</html>", "a" + kOpening, kClosing + "</HTML>b</html>"},
        BodyCase{"HtmlEndFirst", "</html>tail", kOpening, kClosing + "</html>tail"},
        BodyCase{"EmptyBodyText", "", kOpening, kClosing},
        BodyCase{"SeveralBlanksBeforeSrc", "<img   src=a>", "<img " + Attribute(1) + "  src=a>" + kOpening,
            Starts(1) + kClosing},
        BodyCase{"ImageAfterSpacesOfAnEarlierImageIsCutWhereItStands", "<img   alt=x><img src=a>",
            "<img   alt=x><img " + Attribute(1) + "src=a>" + kOpening, Starts(1) + kClosing},
        BodyCase{"AttributeBeforeSrcIsNoImage", "<img alt=x src=a>", "<img alt=x src=a>" + kOpening, kClosing},
        BodyCase{"ImageWithIdGetsASecondOne", "<img src=a id=me>", "<img " + Attribute(1) + "src=a id=me>" + kOpening,
            Starts(1) + kClosing}),
    testing::CaseName);

TEST_F(AddImageTransitionsTest, LeavesImagesOnAndBeforeTheBodyLineAlone)
{
    const DocLines lines = Convert({"<head><img src=h.gif>", "<body><img src=b.gif>", "<img src=j.gif>"});
    EXPECT_EQ(lines[0], "<head><img src=h.gif>");
    EXPECT_EQ(lines[1], "<body><img src=b.gif>");
    // The image after the body line gets number 1, so the two skipped ones are not counted either.
    EXPECT_EQ(lines[2], "<img " + Attribute(1) + "src=j.gif>" + kOpening);
}

TEST_F(AddImageTransitionsTest, NumbersTenImagesAndMore)
{
    std::string joined;
    std::string numbered;
    std::string starts;
    // Running to 12 takes the number from one digit to two, so the inserted texts differ in
    // length.
    for (int n = 1; n <= 12; ++n) {
        joined += "<img src=" + std::to_string(n) + ">";
        numbered += "<img " + Attribute(n) + "src=" + std::to_string(n) + ">";
        starts += Starts(n);
    }
    const DocLines lines = Convert({"<html>", "<body>", joined});
    EXPECT_EQ(lines[2], numbered + kOpening);
    EXPECT_EQ(lines[6], starts + kClosing);
}

TEST_F(AddImageTransitionsTest, PageEndingWithTheBodyLineGetsTheScriptAsLinesOfItsOwn)
{
    page.BodyLine = 0;
    DocLines lines{"<html><body><img src=a.gif></body></html>"};
    AddImageTransitions(settings, page, lines, kCheck);
    // There is no line after the body line to extend, so the opening becomes a line of its own.
    // The image stands on the body line and stays as it is, and the script starts nothing.
    EXPECT_EQ(lines, (DocLines{"<html><body><img src=a.gif></body></html>", kOpening, kHead, kCheck[0], kCheck[1],
                         kClosing}));
    EXPECT_EQ(page.BodyLine, 5);
}

} // namespace
} // namespace quillory
