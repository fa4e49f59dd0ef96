/*
 * Checks the conversion for the current target, which puts one block of style and script into the
 * page and keeps the other bytes as they are. Table cases compare whole pages with an expected
 * block. Further tests convert fixed and random pages, explain the result as the input plus whole
 * insertions, and convert it again to see that nothing changes. The last tests cover markup left
 * by another conversion and the shared files that can replace the inline texts. Nearly all of them
 * start from ChooseParameters and then apply a choice of effects.
 */
#include "engine/current/CurrentPage.h"

#include "bench/EveryEffect.h"
#include "engine/current/CurrentMarkup.h"
#include "engine/pipeline/PagePipeline.h"
#include "tests/support/PageLines.h"
#include "tests/support/Subsequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <utility>

namespace quillory {
namespace {

using testing::IsSubsequence;

// In the expected pages the third text stands at the end of the style element and the fourth
// inside the script element, each followed by a line feed.
const TScriptTexts kScripts{{"<script>", "</script>"}, {"  check"}, {"/* sheet */"}, {"// script"}};

// The usual parameters, every effect off until a case switches it on.
void ChooseParameters(TEffectSettings& settings)
{
    // This call has to come first: it fills in the colours, sizes and names, and the lines after
    // it clear the switches. In the other order the effects would be on again.
    bench::ChooseEveryEffect(settings);
    settings.LinksOn = settings.EnterTransOn = settings.ExitTransOn = settings.OtherTransOn = false;
    settings.AnimationOn = settings.AniHeadings = settings.AniImages = false;
    settings.Target = TOutputTarget::otCurrent;
}

const std::string kPage = "<html><head><title>t</title></head>\n<body>\n<h1>Hi</h1> <a href=a.htm>A</a>\n"
                          "<img src=p.gif>\n</body></html>\n";
// Ends with a line feed because the closing style tag is put directly behind it in the expected
// pages.
const std::string kHover =
    "a[href]:focus-visible,a[href]:hover{color:Navy !important;text-shadow:-0.02em 0 currentColor,0.02em 0 "
    "currentColor !important;font-size:12pt !important;}\n";
// The first closing brace ends the rule and the second ends the media block that Waiting opens.
const std::string kPrinted = "{opacity:1 !important;translate:none !important;clip-path:none !important;"
                             "mask-image:none !important}}\n";

std::string Waiting(const std::string& chosen)
{
    return "html[data-quillory-state=parsing] :is(" + chosen + "){animation:quillory-hold 1.7s}\n"
        + "[data-quillory-wait]{opacity:0}\n@keyframes quillory-hold{from,to{opacity:0}}\n"
        + "@media print{html:not([data-quillory-state=done]) :is(" + chosen
        + ",[data-quillory-word],[data-quillory-wait])" + kPrinted;
}

// Pages cut off inside something a browser reads to their end as one piece,
// as the parts before it and the piece.
const std::pair<std::string, std::string> kCutOff[] = {
    {"<HT<HTMLMML>\n<HEAD>\n</H>\n", "<E"},
    {"<htmlx>text", "<!-- never closed"},
    {"<htmlx>", "<script>var a = 1;</scrip"},
    {"", "<html title=\"x>"},
};

std::string Whole(const std::pair<std::string, std::string>& cut)
{
    return cut.first + cut.second;
}

// Gives kPage with the block directly before its head end. It relies on kPage having a "</head>":
// without one, find would return npos and insert would throw.
std::string WithBlock(const std::string& block)
{
    std::string page = kPage;
    return page.insert(page.find("</head>"), block);
}

// The choose function runs on settings that already went through ChooseParameters, so it names
// only what differs. The name becomes part of the test's name and therefore needs to be unique and
// made of letters, digits or underscores.
struct InsertionCase {
    const char* name;
    std::function<void(TEffectSettings&)> choose;
    std::string before;
    std::string after;

    friend void PrintTo(const InsertionCase& c, std::ostream* out) { *out << c.name; }
};

class CurrentInsertionTest : public ::testing::TestWithParam<InsertionCase> {};

// Whole pages are compared, so a block in the wrong place, a second block or a changed line break
// fails as much as a wrong rule.
TEST_P(CurrentInsertionTest, InsertsOneHeadBlockForTheChosenEffects)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    GetParam().choose(settings);
    std::string bytes = GetParam().before;
    TPageInHand page;
    TConvertedPage converted;
    ASSERT_TRUE(ConvertPageBytes(settings, page, bytes, converted, kScripts));
    EXPECT_EQ(WrittenBytes(converted), GetParam().after);
}

// The old page's picture stands still while the new one is revealed over it. Navigation
// transitions are switched on only for readers who have not asked for reduced motion.
const std::string kPageTransitions =
    "@media (prefers-reduced-motion:no-preference){@view-transition{navigation:auto}}\n"
    "html[data-quillory-page]::view-transition-old(root){animation:none}\n"
    "html[data-quillory-page]::view-transition-new(root){animation-name:quillory-reveal;"
    "animation-timing-function:linear;animation-fill-mode:both}\n";

// The block goes before the real head end, and a "</head>" inside a script or comment does not
// count. Without a head end it follows the body tag. A page cut off inside a tag, comment or
// script gets it before that piece, because a browser would read anything behind it as part of the
// piece. Pictures that are both revealed and animated get the reveal alone.
INSTANTIATE_TEST_SUITE_P(Effects, CurrentInsertionTest,
    ::testing::Values(InsertionCase{"LinkHoverIsAStyleAlone", [](TEffectSettings& s) { s.LinksOn = true; }, kPage,
                          WithBlock("<style data-quillory=\"2\">\n" + kHover + "</style>")},
        InsertionCase{"HoverLeavesOutWhatIsNoNumberNormalOrBold",
            [](TEffectSettings& s) {
                // Each value here is dropped or cut down: "normal" is no number, so no font size
                // is written, and "Red;}" comes out as Red, so the brace cannot end the rule
                // early. With normal weight and style, the colour is all that remains.
                s.LinksOn = true;
                s.LinkSize = "normal";
                s.LinkColor = "Red;}";
                s.FontWeight = "normal";
                s.FontStyle = "normal";
            },
            kPage,
            WithBlock(
                "<style data-quillory=\"2\">\na[href]:focus-visible,a[href]:hover{color:Red !important;}\n</style>")},
        InsertionCase{"PageTransitions", [](TEffectSettings& s) { s.EnterTransOn = s.ExitTransOn = true; }, kPage,
            WithBlock("<style data-quillory=\"2\">\n" + kPageTransitions
                + "/* sheet */\n</style>"
                  R"(<script data-quillory="2" data-quillory-enter="0 3" data-quillory-exit="12 3">)"
                  "\n// script\n</script>")},
        InsertionCase{"ImageTransitionsRevealEveryPicture", [](TEffectSettings& s) { s.OtherTransOn = true; }, kPage,
            WithBlock("<style data-quillory=\"2\">\n" + Waiting("img")
                + "/* sheet */\n</style>"
                  R"(<script data-quillory="2" data-quillory-reveal="5 3">)"
                  "\n// script\n</script>")},
        InsertionCase{"AnimationMovesEveryHeadingAndPicture",
            [](TEffectSettings& s) { s.AnimationOn = s.AniHeadings = s.AniImages = true; }, kPage,
            WithBlock("<style data-quillory=\"2\">\n" + Waiting("h1,h2,h3,h4,h5,h6,img")
                + "</style>"
                  R"(<script data-quillory="2" data-quillory-animate="flyLeft" data-quillory-select="h1,h2,h3,h4,h5,h6,img">)"
                  "\n// script\n</script>")},
        InsertionCase{"RevealedPicturesDoNotMoveToo",
            [](TEffectSettings& s) { s.OtherTransOn = s.AnimationOn = s.AniImages = true; }, kPage,
            WithBlock("<style data-quillory=\"2\">\n" + Waiting("img")
                + "/* sheet */\n</style>"
                  R"(<script data-quillory="2" data-quillory-reveal="5 3">)"
                  "\n// script\n</script>")},
        InsertionCase{"NothingGoesIntoCommentsOrScripts", [](TEffectSettings& s) { s.LinksOn = true; },
            "<html><head><script>var t = \"</head>\";</script><!-- </head> -->\n</head><body>",
            "<html><head><script>var t = \"</head>\";</script><!-- </head> -->\n<style data-quillory=\"2\">\n" + kHover
                + "</style></head><body>"},
        InsertionCase{"WithoutHeadTheBlockFollowsTheBodyTag", [](TEffectSettings& s) { s.LinksOn = true; },
            "<html>\r\n<body bgcolor=white>text\r\n",
            "<html>\r\n<body bgcolor=white><style data-quillory=\"2\">\n" + kHover + "</style>text\r\n"},
        InsertionCase{"CutOffInsideATagTheBlockGoesBeforeIt", [](TEffectSettings& s) { s.LinksOn = true; },
            Whole(kCutOff[0]),
            kCutOff[0].first + "<style data-quillory=\"2\">\n" + kHover + "</style>" + kCutOff[0].second},
        InsertionCase{"CutOffInsideACommentTheBlockGoesBeforeIt", [](TEffectSettings& s) { s.LinksOn = true; },
            Whole(kCutOff[1]),
            kCutOff[1].first + "<style data-quillory=\"2\">\n" + kHover + "</style>" + kCutOff[1].second},
        InsertionCase{"CutOffInsideAScriptTheBlockGoesBeforeIt", [](TEffectSettings& s) { s.LinksOn = true; },
            Whole(kCutOff[2]),
            kCutOff[2].first + "<style data-quillory=\"2\">\n" + kHover + "</style>" + kCutOff[2].second},
        InsertionCase{"AnHtmlTagCutOffInAQuotedValueGetsTheBlockBeforeIt", [](TEffectSettings& s) { s.LinksOn = true; },
            Whole(kCutOff[3]), "<style data-quillory=\"2\">\n" + kHover + "</style>" + kCutOff[3].second},
        InsertionCase{
            "AnimationWithNothingToMoveAddsNothing", [](TEffectSettings& s) { s.AnimationOn = true; }, kPage, kPage}),
    [](const ::testing::TestParamInfo<InsertionCase>& param) { return std::string(param.param.name); });

// Random pages of the pieces that the passes look for, in every letter case
// the rule allows, with line breaks anywhere.
std::string RandomPage(std::mt19937& random)
{
    // The line feed is listed twice and so comes up twice as often as any other piece. Pieces are
    // joined without regard to nesting, so end tags without a start and several body tags do
    // occur.
    const std::string pieces[] = {"<html>", "<head>", "</head>", "<body>", "<BODY class=x>", "\n", "\n", " ", "text",
        "<a href=a.htm>", "<A   HREF=b>", "</a>", "<font color=red>", "</font>", " onmouseover=f() ", "<img src=p.gif>",
        "<IMG  SRC=q>", "<h1>", "<h2 id=a>", "<H3>", "</h2>", "<hr>", "<p>"};
    // The page starts with an html tag because Converted expects the conversion to accept every
    // page. Up to 39 pieces follow, since the count is a remainder of 40; with 0 the page is the
    // tag alone.
    std::string page = "<html>";
    for (std::size_t n = random() % 40; n > 0; --n)
        page += pieces[random() % std::size(pieces)];
    return page;
}

using Choice = std::function<void(TEffectSettings&)>;
// Tests pick entries by index, so the order matters: 1 animates headings and pictures, 2 changes
// the animation to dropWord, and 3 uses shared files. New choices belong at the end.
const Choice kChoices[] = {
    [](TEffectSettings& s) { s.LinksOn = s.EnterTransOn = s.OtherTransOn = s.AnimationOn = s.AniHeadings = true; },
    [](TEffectSettings& s) { s.LinksOn = s.ExitTransOn = s.AnimationOn = s.AniHeadings = s.AniImages = true; },
    [](TEffectSettings& s) {
        // Pictures are chosen for both the reveal and the animation here, so the headings are what
        // is left to move.
        s.OtherTransOn = s.AnimationOn = s.AniHeadings = s.AniImages = true;
        s.Animation = "dropWord";
    },
    [](TEffectSettings& s) { s.LinksOn = s.AnimationOn = s.AniHeadings = s.SharedAssets = true; }};

// Converts for either target. The target is set after the choice, because ChooseParameters has
// already set it to otCurrent. It makes no demand on AsBytes, unlike ConvertedBytes.
std::string Converted(const Choice& choose, TOutputTarget target, const std::string& page)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    choose(settings);
    settings.Target = target;
    std::string bytes = page;
    TPageInHand inHand;
    TConvertedPage converted;
    EXPECT_TRUE(ConvertPageBytes(settings, inHand, bytes, converted, kScripts));
    return WrittenBytes(converted);
}

// Converts for the current target and also requires AsBytes, so a page that came back in any other
// form fails here even if its text is right.
std::string ConvertedBytes(const Choice& choose, std::string bytes)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    choose(settings);
    TPageInHand inHand;
    TConvertedPage converted;
    EXPECT_TRUE(ConvertPageBytes(settings, inHand, bytes, converted, kScripts));
    EXPECT_TRUE(converted.AsBytes);
    return WrittenBytes(converted);
}

// Whether @p output is @p input with nothing but whole @p insertions put
// in, each anywhere: every byte of the input kept, in order, and nothing
// else added.
bool IsInputWithInsertions(std::string_view input, std::string_view output, const std::vector<std::string>& insertions)
{
    // Holds the position pairs already known to lead nowhere. Without it, pages with many possible
    // matches would be searched again and again along different paths; with it, each pair fails at
    // most once.
    std::set<std::pair<std::size_t, std::size_t>> failed;
    // Tells whether the output from j on can be made of the input from i on plus insertions. The
    // calls nest once for each byte or insertion taken, so the depth grows with the length of the
    // page.
    const std::function<bool(std::size_t, std::size_t)> explains = [&](std::size_t i, std::size_t j) {
        // When the output ends, the input must be used up as well; otherwise bytes of the page
        // were lost.
        if (j == output.size())
            return i == input.size();
        if (failed.contains({i, j}))
            return false;
        // A matching byte does not settle the matter, because an insertion can begin like the page
        // does. For input "a<b", insertion "<s>" and output "a<s><b", the first "<" matches at (1,
        // 1), then "b" meets "s" and (2, 2) fails. The search goes back, takes "<s>" as an
        // insertion and reaches both ends from (1, 4).
        if (i < input.size() && input[i] == output[j] && explains(i + 1, j + 1))
            return true;
        for (const std::string& text : insertions) {
            // An empty insertion would call again with the same two positions and never end.
            if (!text.empty() && output.substr(j).starts_with(text) && explains(i, j + text.size()))
                return true;
        }
        failed.insert({i, j});
        return false;
    };
    return explains(0, 0);
}

// The head block is the one text that a conversion for the current target may add, so the list has
// a single entry.
std::vector<std::string> Insertions(const Choice& choose)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    choose(settings);
    return {HeadBlock(settings, kScripts)};
}

// Leaves the settings as ChooseParameters made them, with the effects off.
const Choice kNoEffect = [](TEffectSettings&) {};

struct BytesCase {
    const char* name;
    std::string page;

    friend void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.name; }
};

class CurrentBytesTest : public ::testing::TestWithParam<BytesCase> {};

// The first check allows nothing but whole head blocks as additions. The second converts the
// result again: the block already there has to be recognised and replaced by the same one, not
// joined by another.
TEST_P(CurrentBytesTest, KeepsEveryByteAndLineBreakAndChangesNothingTheSecondTime)
{
    for (const Choice& choose : {kNoEffect, kChoices[0], kChoices[1], kChoices[2], kChoices[3]}) {
        const std::string once = ConvertedBytes(choose, GetParam().page);
        EXPECT_TRUE(IsInputWithInsertions(GetParam().page, once, Insertions(choose))) << once;
        EXPECT_EQ(ConvertedBytes(choose, once), once);
    }
}

TEST_P(CurrentBytesTest, WithEveryEffectOffWritesThePageAsItIs)
{
    EXPECT_EQ(ConvertedBytes(kNoEffect, GetParam().page), GetParam().page);
}

// The pages hold line breaks of every kind and our names in places where they must survive: in
// scripts, comments, text areas and quoted values. A style element with our attribute is the
// page's own when it stands away from the place where the block goes, as in the body or before the
// title. A hover mark with a value is kept as well.
INSTANTIATE_TEST_SUITE_P(Pages, CurrentBytesTest,
    ::testing::Values(BytesCase{"LineFeeds",
                          "<html>\n<head><title>t</title></head>\n<body>\n<h1>Hi</h1> <a href=a.htm>A</a>\n"
                          "<img src=p.gif>\n</body></html>\n"},
        BytesCase{"CarriageReturns", "<html>\r<head></head>\r<body>\r<h2>Hi</h2>\r<a href=a>A</a>\r<img src=p>\r"},
        BytesCase{"CrLf", "<html>\r\n<head></head>\r\n<body>\r\n<h1>Hi</h1>\r\n<a href=a>A</a>\r\n"},
        BytesCase{"MixedBreaks", "<html>\r\n<head></head>\n<body>\r<h1>Hi</h1>\n\r<a href=a>A</a>\r\n\n<img src=p>"},
        BytesCase{"NoFinalBreak", "<html>\n<head></head>\n<body>\n<h3>Hi</h3> <a href=a>A</a>"},
        BytesCase{"OurNamesAsText",
            "<html>\n<head><script>var s = '<style data-quillory></style><script data-quillory>';</script>\n"
            "<title> data-quillory-hover</title></head>\n<body>\n"
            "<pre>Set data-quillory-animate=\"flyLeft\" and  data-quillory-hover on it</pre>\n"
            "<textarea><a data-quillory-hover href=x></textarea>\n"
            "<!-- <h1 data-quillory-animate=\"x\"> <style data-quillory></style><script data-quillory></script> -->\n"
            "<p title=' data-quillory-hover <h1 data-quillory-animate=\"y\">'>x</p>\n"
            "<h1>Hi</h1> <a href=a>A</a>\n</body></html>\n"},
        BytesCase{"OwnStyleBlockAwayFromOurPlace",
            "<html>\n<head></head>\n<body>\n<p>x</p><style data-quillory>p{}</style><script data-quillory>s</script>\n"
            "<h1>Hi</h1>\n"},
        BytesCase{"MarkRunningIntoAnAttribute",
            "<html><a data-quillory-reveal=\"1\"title=\"a><a href=b>\"><h1>x</h1>\n"},
        BytesCase{"HoverMarkWithAValue",
            "<html><a data-quillory-hover = \"x\" href=b><h1>x</h1>\n"},
        BytesCase{"CutOffInsideATag", Whole(kCutOff[0])}, BytesCase{"CutOffInsideAComment", Whole(kCutOff[1])},
        BytesCase{"CutOffInsideAScript", Whole(kCutOff[2])}, BytesCase{"CutOffInsideAQuotedValue", Whole(kCutOff[3])},
        BytesCase{"OwnStyleBlockBeforeOurPlace",
            "<html>\n<head><style data-quillory=\"2\">p{}</style><title>t</title></head>\n<body>\n<h1>Hi</h1>\n"}),
    [](const ::testing::TestParamInfo<BytesCase>& param) { return std::string(param.param.name); });

// Random pages of the pieces that the passes look for, in every letter case
// the rule allows, with every kind of line break anywhere and our names as
// text where the browser makes no element of them.
std::string RandomBytePage(std::mt19937& random)
{
    // A "\r" piece may be followed by a "\n" piece and so form one break, which the conversion
    // must keep just like the ready-made "\r\n".
    const std::string pieces[] = {"<head>", "</head>", "<body>", "\n", "\r", "\r\n", " ", "text", "<a href=a.htm>",
        "<A class=x HREF=b>", "</a>", "<font color=red>", "<img src=p.gif>", "<IMG  SRC=q>", "<h1>", "<h2 id=a>",
        "</h2>", "<pre> data-quillory-hover</pre>", "<script>'<style data-quillory>'</script>",
        "<p title=' data-quillory-reveal=\"1\"'>", "<!-- <a data-quillory-hover> -->",
        "<textarea> data-quillory</textarea>"};
    std::string page = "<html>";
    for (std::size_t n = random() % 40; n > 0; --n)
        page += pieces[random() % std::size(pieces)];
    return page;
}

TEST(CurrentPageTest, KeepsEveryByteOfRandomPagesAndChangesNothingTheSecondTime)
{
    // The fixed seed gives the same pages on every run, so a failure can be repeated. The
    // assertions in the loop stop at the first bad page and print it.
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        const std::string page = RandomBytePage(random);
        for (const Choice& choose : kChoices) {
            const std::string once = ConvertedBytes(choose, page);
            ASSERT_TRUE(IsInputWithInsertions(page, once, Insertions(choose))) << page << "\n----\n" << once;
            ASSERT_EQ(ConvertedBytes(choose, once), once) << page;
        }
    }
}

// Each page is first converted for otIe4, and that result is the input here. It must survive the
// conversion for the current target, and a further conversion must change nothing. RandomPage is
// used, whose pages break lines with line feeds alone.
TEST(CurrentPageTest, ConvertsPagesMadeForTheOtherTargetOnlyOnce)
{
    std::mt19937 random(12);
    for (int round = 0; round < 200; ++round) {
        const std::string page = RandomPage(random);
        for (const Choice& choose : kChoices) {
            const std::string input = Converted(choose, TOutputTarget::otIe4, page);
            const std::string once = ConvertedBytes(choose, input);
            ASSERT_TRUE(IsSubsequence(input, once)) << input << "\n----\n" << once;
            ASSERT_EQ(ConvertedBytes(choose, once), once) << input;
        }
    }
}

TEST(CurrentPageTest, TakesOutTheMarksOfEarlierVersionsWhereTheyPutThem)
{
    // In this form the style and script carry a bare data-quillory, and the elements have marks of
    // their own, each with one blank in front. Taking a mark out together with its blank gives
    // exactly the plain page below. The words inside the pre element are text and stay in both.
    const std::string earlier =
        "<html><head><style data-quillory>\n/* sheet */\n</style><script data-quillory data-quillory-enter=\"0 3\">\n"
        "// script\n</script></head>\n<body>\n<h1 data-quillory-animate=\"flyLeft\">Hi</h1> "
        "<a data-quillory-hover href=a.htm>A</a>\n<img data-quillory-reveal=\"5\" src=p.gif>\n"
        "<pre> data-quillory-hover</pre></body></html>\n";
    const std::string page = "<html><head></head>\n<body>\n<h1>Hi</h1> <a href=a.htm>A</a>\n<img src=p.gif>\n"
                             "<pre> data-quillory-hover</pre></body></html>\n";
    // Comparing with the converted plain page avoids spelling out a result for each choice, and it
    // fails if even a blank of an old mark is left.
    for (const Choice& choose : kChoices)
        EXPECT_EQ(ConvertedBytes(choose, earlier), ConvertedBytes(choose, page));
}

// Going from one choice to another must give the same bytes as converting the untouched page, so
// nothing of the first block may remain, neither its rules nor its script attributes.
TEST(CurrentPageTest, ConvertingWithOtherSettingsReplacesOurMarkup)
{
    const std::string page = kPage;
    const std::string flying = Converted(kChoices[1], TOutputTarget::otCurrent, page);
    const std::string dropWord = Converted(kChoices[2], TOutputTarget::otCurrent, page);
    EXPECT_EQ(Converted(kChoices[2], TOutputTarget::otCurrent, flying), dropWord);
}

TEST(CurrentPageTest, ConvertingWithAndWithoutSharedAssetsReplacesTheOtherForm)
{
    const Choice inlined = kChoices[1];
    // Builds on the inlined choice, so the two differ in SharedAssets alone.
    const Choice linked = [](TEffectSettings& s) {
        kChoices[1](s);
        s.SharedAssets = true;
    };
    const std::string withInline = ConvertedBytes(inlined, kPage);
    const std::string withLinks = ConvertedBytes(linked, kPage);
    // If both forms were equal, the two replacement checks below would pass without replacing
    // anything.
    EXPECT_NE(withInline, withLinks);
    EXPECT_EQ(ConvertedBytes(linked, withInline), withLinks);
    EXPECT_EQ(ConvertedBytes(inlined, withLinks), withInline);
}

// The relative path starts at the root folder, and toRoot has one "../" for each folder in it.
// "a/b c/d/page.html" lies three folders down and gives "../../../"; the blank in a folder name
// makes no difference.
struct FolderLevelCase {
    const char* name;
    const char* relative;
    std::string toRoot;

    friend void PrintTo(const FolderLevelCase& c, std::ostream* out) { *out << c.name; }
};

class SharedAssetLinkTest : public ::testing::TestWithParam<FolderLevelCase> {};

// The converter does not work out the folder level in this test: ToRoot is set on the page before
// the conversion and is put in front of both file names.
TEST_P(SharedAssetLinkTest, LinksTheStyleSheetAndScriptFromThePagesFolderLevel)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    // Hover needs the style sheet and the animation needs the script too, so both files are asked
    // for.
    settings.LinksOn = settings.AnimationOn = settings.AniHeadings = settings.SharedAssets = true;
    TPageInHand page;
    page.ToRoot = PathToRoot(GetParam().relative);
    EXPECT_EQ(page.ToRoot, GetParam().toRoot);
    const std::vector<TSharedAsset> assets = SharedAssets(settings, kScripts);
    // Stops here on a wrong count, because both entries are used by index below: the style sheet
    // is first and the script second.
    ASSERT_EQ(assets.size(), 2u);
    std::string bytes = kPage;
    TConvertedPage converted;
    ASSERT_TRUE(ConvertPageBytes(settings, page, bytes, converted, kScripts));
    // The links take the place of the inline texts: the style element becomes a link, and the
    // script element keeps its data attributes but has no content. File names come from
    // SharedAssets, since they depend on the texts.
    EXPECT_EQ(WrittenBytes(converted),
        WithBlock(R"(<link data-quillory="2" rel="stylesheet" href=")" + GetParam().toRoot + assets[0].Name + "\"/>"
            + R"(<script data-quillory="2" data-quillory-animate="flyLeft" data-quillory-select="h1,h2,h3,h4,h5,h6" src=")"
            + GetParam().toRoot + assets[1].Name + "\"></script>"));
}

INSTANTIATE_TEST_SUITE_P(FolderLevels, SharedAssetLinkTest,
    ::testing::Values(FolderLevelCase{"AtTheRoot", "index.htm", ""},
        FolderLevelCase{"OneFolderDown", "a/page.htm", "../"},
        FolderLevelCase{"ThreeFoldersDown", "a/b c/d/page.html", "../../../"}),
    [](const ::testing::TestParamInfo<FolderLevelCase>& param) { return std::string(param.param.name); });

// The same settings object is changed step by step, so each stage keeps what the earlier ones set;
// the red link colour, for instance, still applies when the animation is switched on.
TEST(CurrentPageTest, SharedAssetsHoldTheInlineTextsUnderNamesThatChangeWithThem)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    settings.LinksOn = true;
    const std::vector<TSharedAsset> hover = SharedAssets(settings, kScripts);
    ASSERT_EQ(hover.size(), 1u) << "hover needs no script";
    // The shared file holds exactly what would stand between the style tags, including the final
    // line feed.
    EXPECT_EQ(HeadBlock(settings, kScripts), "<style data-quillory=\"2\">\n" + hover[0].Text + "</style>");
    EXPECT_THAT(hover[0].Name, ::testing::MatchesRegex("quillory-effects-2-[0-9a-f]{8}\\.css"));

    settings.LinkColor = "Red";
    const std::vector<TSharedAsset> red = SharedAssets(settings, kScripts);
    // A changed colour changes the text and with it the name, so a browser does not use a stored
    // copy of the old sheet for the new page.
    EXPECT_NE(red[0].Name, hover[0].Name);

    settings.AnimationOn = settings.AniHeadings = true;
    const std::vector<TSharedAsset> moving = SharedAssets(settings, kScripts);
    ASSERT_EQ(moving.size(), 2u);
    EXPECT_THAT(moving[1].Name, ::testing::MatchesRegex("quillory-effects-2-[0-9a-f]{8}\\.js"));
    EXPECT_EQ(moving[1].Text, "// script\n");

    // AniHeadings stays on, but without AnimationOn it counts for nothing, so no file is needed.
    settings.LinksOn = settings.AnimationOn = false;
    EXPECT_TRUE(SharedAssets(settings, kScripts).empty());
}

} // namespace
} // namespace quillory
