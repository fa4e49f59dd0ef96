/*
 * Converts small pages for the otCurrent target and checks that the conversion only adds text to
 * them. ChooseParameters gives each case the same parameters with the effects off, and the case
 * switches on what it needs. Hand-written tables pin the exact output, while pages built from a
 * fixed random seed check general rules: input bytes survive in order, a second conversion changes
 * nothing, and as many elements are chosen as for otIe4. ConvertPageLines is driven through lists
 * of lines and ConvertPageBytes through raw bytes, where line breaks must survive too.
 */
#include "engine/CurrentPage.h"

#include "bench/EveryEffect.h"
#include "engine/CurrentMarkup.h"
#include "engine/PagePipeline.h"
#include "tests/support/Subsequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <utility>

namespace quillory {
namespace {

using testing::IsSubsequence;

// The short texts are easy to spot in the output. Block repeats the last two word for word, so a
// change here has to be made there as well.
const TScriptTexts kScripts{{"<script>", "</script>"}, {"  check"}, {"/* sheet */"}, {"// script"}};

// The usual parameters, every effect off until a case switches it on.
void ChooseParameters(TEffectSettings& settings)
{
    // Fills in sizes, colours and durations along with the switches; the lines below turn only the
    // switches off. The literals in the expected texts, such as 12pt, Navy and 3s, depend on these
    // values.
    bench::ChooseEveryEffect(settings);
    settings.LinksOn = settings.EnterTransOn = settings.ExitTransOn = settings.OtherTransOn = false;
    settings.AnimationOn = settings.AniHeadings = settings.AniImages = false;
    // Converted sets its own target after this call and so overrides the value.
    settings.Target = TOutputTarget::otCurrent;
}

// The head block as the test texts make it, around the settings' own lines.
DocLines Block(const std::string& before, const DocLines& settingLines, const std::string& scriptAttributes,
    const std::string& after)
{
    // The text before the block shares a line with the style tag, and the text after it shares one
    // with the closing script tag, because the block is inserted inside a line. Block("<body>",
    // {}, "", "") gives five lines, the first being "<body><style data-quillory>".
    DocLines lines{before + "<style data-quillory>"};
    lines.insert(lines.end(), settingLines.begin(), settingLines.end());
    lines.push_back("/* sheet */");
    lines.push_back("</style><script data-quillory" + scriptAttributes + ">");
    lines.push_back("// script");
    lines.push_back("</script>" + after);
    return lines;
}

// The first list is taken by value, so the shared constants passed in stay as they are.
DocLines Concat(DocLines lines, const DocLines& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const DocLines kPage{"<html><head><title>t</title></head>", "<body>", "<h1>Hi</h1> <a href=a.htm>A</a>",
    "<img src=p.gif>", "</body></html>"};
const std::string kHover =
    "[data-quillory-hover].quillory-hover { font-size: 12pt; color: Navy; font-weight: bolder; font-style: normal; }";

struct InsertionCase {
    const char* name;
    std::function<void(TEffectSettings&)> choose;
    DocLines before;
    DocLines after;

    friend void PrintTo(const InsertionCase& c, std::ostream* out) { *out << c.name; }
};

class CurrentInsertionTest : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(CurrentInsertionTest, InsertsMarksAndOneHeadBlock)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    GetParam().choose(settings);
    DocLines lines = GetParam().before;
    // The call converts the lines in place. Its true does not mean that something changed: the
    // last case of the table expects true and identical lines.
    EXPECT_TRUE(ConvertPageLines(settings, lines, kScripts));
    EXPECT_EQ(lines, GetParam().after);
}

// The expected texts fix where things go. The block stands before the closing head tag, or
// directly behind the body tag when there is no head. Page transitions need the block but mark no
// element, whereas an animation that finds nothing to mark adds no block either. A mark is put
// directly behind the tag name, ahead of the attributes already there.
INSTANTIATE_TEST_SUITE_P(Effects, CurrentInsertionTest,
    ::testing::Values(
        InsertionCase{"LinkHover", [](TEffectSettings& s) { s.LinksOn = true; }, kPage,
            Concat(Block("<html><head><title>t</title>", {kHover}, "", "</head>"),
                {"<body>", "<h1>Hi</h1> <a data-quillory-hover href=a.htm>A</a>", "<img src=p.gif>", "</body></html>"})},
        InsertionCase{"LinkSizeThatIsNoNumberWritesNoFontSize",
            [](TEffectSettings& s) {
                s.LinksOn = true;
                // Not a size in points, so the rule is written without font-size while its other
                // declarations stay.
                s.LinkSize = "normal";
                // The semicolon and brace would end the declaration and the rule early; only "Red"
                // may reach the sheet. This case also shows the mark on the font tag inside the
                // link, not on the link.
                s.LinkColor = "Red;}";
            },
            {"<html><head></head><body>", "<a href=x><font color=red>X</font></a>"},
            Concat(Block("<html><head>",
                       {"[data-quillory-hover].quillory-hover { color: Red; font-weight: bolder; font-style: normal; }"}, "",
                       "</head><body>"),
                {"<a href=x><font data-quillory-hover color=red>X</font></a>"})},
        InsertionCase{"PageTransitions", [](TEffectSettings& s) { s.EnterTransOn = s.ExitTransOn = true; }, kPage,
            Concat(Block("<html><head><title>t</title>",
                       {"@media (prefers-reduced-motion: no-preference) { @view-transition { navigation: auto; } }"},
                       R"( data-quillory-enter="0 3" data-quillory-exit="12 3")", "</head>"),
                {"<body>", "<h1>Hi</h1> <a href=a.htm>A</a>", "<img src=p.gif>", "</body></html>"})},
        InsertionCase{"ImageTransitions", [](TEffectSettings& s) { s.OtherTransOn = true; }, kPage,
            Concat(Block("<html><head><title>t</title>", {"[data-quillory-reveal] { animation-duration: 3s; }"}, "",
                       "</head>"),
                {"<body>", "<h1>Hi</h1> <a href=a.htm>A</a>", R"(<img data-quillory-reveal="5" src=p.gif>)",
                    "</body></html>"})},
        InsertionCase{"AnimatedHeadingsAndImages",
            [](TEffectSettings& s) { s.AnimationOn = s.AniHeadings = s.AniImages = true; }, kPage,
            Concat(Block("<html><head><title>t</title>", {}, "", "</head>"),
                {"<body>", R"(<h1 data-quillory-animate="flyLeft">Hi</h1> <a href=a.htm>A</a>)",
                    R"(<img data-quillory-animate="flyLeft" src=p.gif>)", "</body></html>"})},
        InsertionCase{"HeadingsAreChosenInTheJoinedBody",
            [](TEffectSettings& s) { s.AnimationOn = s.AniHeadings = true; },
            {"<html>", "<body>", "<h2>a</h2>", "<h1>b</h1>", "<h3>c</h3>"},
            Concat({"<html>"}, Concat(Block("<body>", {}, "", ""),
                                   {"<h2>a</h2>", R"(<h1 data-quillory-animate="flyLeft">b</h1>)",
                                       R"(<h3 data-quillory-animate="flyLeft">c</h3>)"}))},
        InsertionCase{"NothingGoesIntoCommentsOrScripts",
            [](TEffectSettings& s) { s.AnimationOn = s.AniHeadings = true; },
            {"<html><head><script>var t = \"<h1>\";</script>", "</head><body>", "<!-- <h1> -->", "<h1>x</h1>"},
            Concat({"<html><head><script>var t = \"<h1>\";</script>"},
                Concat(Block("", {}, "", "</head><body>"),
                    {"<!-- <h1> -->", R"(<h1 data-quillory-animate="flyLeft">x</h1>)"}))},
        InsertionCase{"WithoutHeadTheBlockFollowsTheBodyTag",
            [](TEffectSettings& s) { s.AnimationOn = s.AniHeadings = true; },
            {"<html>", "<body bgcolor=white>text", "<h1>x</h1>"},
            Concat({"<html>"}, Concat(Block("<body bgcolor=white>", {}, "", "text"),
                                   {R"(<h1 data-quillory-animate="flyLeft">x</h1>)"}))},
        InsertionCase{"AnimationWithNothingToMarkAddsNothing",
            [](TEffectSettings& s) { s.AnimationOn = s.AniImages = true; }, {"<html>", "<body>", "<h1>x</h1>"},
            {"<html>", "<body>", "<h1>x</h1>"}}),
    [](const ::testing::TestParamInfo<InsertionCase>& param) { return std::string(param.param.name); });

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
std::size_t Count(const std::string& text, const std::string& fragment)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++count;
    return count;
}

// Random pages of the pieces that the passes look for, in every letter case
// the rule allows, with line breaks anywhere.
std::string RandomPage(std::mt19937& random)
{
    // The line feed is listed twice and so drawn twice as often as any other piece. Adding or
    // removing a piece changes the pages that a given seed produces.
    const std::string pieces[] = {"<html>", "<head>", "</head>", "<body>", "<BODY class=x>", "\n", "\n", " ", "text",
        "<a href=a.htm>", "<A   HREF=b>", "</a>", "<font color=red>", "</font>", " onmouseover=f() ", "<img src=p.gif>",
        "<IMG  SRC=q>", "<h1>", "<h2 id=a>", "<H3>", "</h2>", "<hr>", "<p>"};
    std::string page = "<html>";
    // Adds 0 to 39 pieces. The generator's raw values are fixed by the standard, unlike those of
    // the library's distributions, so a seed gives the same pages on every platform.
    for (std::size_t n = random() % 40; n > 0; --n)
        page += pieces[random() % std::size(pieces)];
    return page;
}

using Choice = std::function<void(TEffectSettings&)>;
// Between them the three choices switch on each effect at least once. The third leaves the links
// alone and is the only one to change a parameter, the kind of animation. Tests refer to the
// choices by index, so their order matters.
const Choice kChoices[] = {
    [](TEffectSettings& s) { s.LinksOn = s.EnterTransOn = s.OtherTransOn = s.AnimationOn = s.AniHeadings = true; },
    [](TEffectSettings& s) { s.LinksOn = s.ExitTransOn = s.AnimationOn = s.AniHeadings = s.AniImages = true; },
    [](TEffectSettings& s) {
        s.OtherTransOn = s.AnimationOn = s.AniHeadings = s.AniImages = true;
        s.Animation = "dropWord";
    }};

std::string Converted(const Choice& choose, TOutputTarget target, const std::string& page)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    choose(settings);
    // Set last, so that it replaces the target from ChooseParameters.
    settings.Target = target;
    DocLines lines = SplitLines(page);
    // The page goes through SplitLines and JoinLines, so this path says nothing about the kind of
    // line break; ConvertedBytes is there for that.
    EXPECT_TRUE(ConvertPageLines(settings, lines, kScripts));
    return JoinLines(lines);
}

std::string ConvertedBytes(const Choice& choose, std::string bytes)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    choose(settings);
    TConvertedPage page;
    EXPECT_TRUE(ConvertPageBytes(settings, bytes, page, kScripts));
    // The result is read from Bytes, so the page first has to say that it was delivered in that
    // form.
    EXPECT_TRUE(page.AsBytes);
    return page.Bytes;
}

// Whether @p output is @p input with nothing but whole @p insertions put
// in, each anywhere: every byte of the input kept, in order, and nothing
// else added.
bool IsInputWithInsertions(std::string_view input, std::string_view output, const std::vector<std::string>& insertions)
{
    // Pairs of positions known to lead nowhere. Without them the same pair would be tried again
    // along many paths, and the time could grow exponentially. Successes need no entry, because
    // the first one ends the search.
    std::set<std::pair<std::size_t, std::size_t>> failed;
    // Tells whether the output from j on can be explained by the input from i on. For input "ab",
    // output "aXb" and the insertion "X": (0,0) matches a, (1,1) takes the insertion, (1,2)
    // matches b, and (2,3) ends both texts. The depth of the calls grows with the length of the
    // output.
    const std::function<bool(std::size_t, std::size_t)> explains = [&](std::size_t i, std::size_t j) {
        // With the output used up, leftover input means that a byte was lost.
        if (j == output.size())
            return i == input.size();
        if (failed.contains({i, j}))
            return false;
        // A matching byte is only a first guess. The page may hold the same characters as an
        // insertion, so when this path fails the insertions are still tried at the same place.
        if (i < input.size() && input[i] == output[j] && explains(i + 1, j + 1))
            return true;
        for (const std::string& text : insertions) {
            // An empty text would call again with the same i and j and never come to an end.
            if (!text.empty() && output.substr(j).starts_with(text) && explains(i, j + text.size()))
                return true;
        }
        failed.insert({i, j});
        return false;
    };
    return explains(0, 0);
}

// Goes through the same steps as ConvertedBytes, so the block and marks are built from the very
// settings that the conversion used.
std::vector<std::string> Insertions(const Choice& choose)
{
    TEffectSettings settings;
    ChooseParameters(settings);
    choose(settings);
    return {HeadBlock(settings, kScripts), std::string(kHoverMark), RevealMark(settings), AnimateMark(settings)};
}

const Choice kNoEffect = [](TEffectSettings&) {};

struct BytesCase {
    const char* name;
    std::string page;

    friend void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.name; }
};

class CurrentBytesTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(CurrentBytesTest, KeepsEveryByteAndLineBreakAndChangesNothingTheSecondTime)
{
    for (const Choice& choose : {kNoEffect, kChoices[0], kChoices[1], kChoices[2]}) {
        // The second conversion has to find the first one's block and marks and end with the same
        // bytes, not with a second set.
        const std::string once = ConvertedBytes(choose, GetParam().page);
        EXPECT_TRUE(IsInputWithInsertions(GetParam().page, once, Insertions(choose))) << once;
        EXPECT_EQ(ConvertedBytes(choose, once), once);
    }
}

TEST_P(CurrentBytesTest, WithEveryEffectOffWritesThePageAsItIs)
{
    // Stricter than the test above, whose list of insertions holds the hover mark even with every
    // effect off and would let it pass.
    EXPECT_EQ(ConvertedBytes(kNoEffect, GetParam().page), GetParam().page);
}

// Neighbouring literals form one page. Lone carriage returns, CR LF and mixtures such as "\n\r"
// have to come back as they were. The last two pages carry our attribute names as text, in
// comments and attribute values, and in a style block within the body; as input they must survive,
// since only markup at our own place may be replaced.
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
            "<h1>Hi</h1>\n"}),
    [](const ::testing::TestParamInfo<BytesCase>& param) { return std::string(param.param.name); });

// Random pages of the pieces that the passes look for, in every letter case
// the rule allows, with every kind of line break anywhere and our names as
// text where the browser makes no element of them.
std::string RandomBytePage(std::mt19937& random)
{
    // A carriage return drawn just before a line feed makes another CR LF, so breaks also arise
    // from neighbouring pieces.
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
    // The fixed seed repeats the same 300 pages on each run, so a failure can be reproduced.
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        const std::string page = RandomBytePage(random);
        for (const Choice& choose : kChoices) {
            const std::string once = ConvertedBytes(choose, page);
            // Stops at the first bad page and prints it with its output; the later rounds would
            // mostly add noise.
            ASSERT_TRUE(IsInputWithInsertions(page, once, Insertions(choose))) << page << "\n----\n" << once;
            ASSERT_EQ(ConvertedBytes(choose, once), once) << page;
        }
    }
}

TEST(CurrentPageTest, ConvertsPagesMadeForTheOtherTargetOnlyOnce)
{
    std::mt19937 random(12);
    for (int round = 0; round < 200; ++round) {
        const std::string page = RandomPage(random);
        for (const Choice& choose : kChoices) {
            // The input already carries the otIe4 markup for the same choice, which the second
            // target has to leave in place.
            const std::string input = Converted(choose, TOutputTarget::otIe4, page);
            const std::string once = ConvertedBytes(choose, input);
            // Checks only that the input survives in order, not that each addition is a known
            // insertion.
            ASSERT_TRUE(IsSubsequence(input, once)) << input << "\n----\n" << once;
            ASSERT_EQ(ConvertedBytes(choose, once), once) << input;
        }
    }
}

TEST(CurrentPageTest, ChoosesAsManyElementsAsTheOtherTarget)
{
    std::mt19937 random(4);
    for (int round = 0; round < 400; ++round) {
        const std::string page = RandomPage(random);
        for (const Choice& choose : kChoices) {
            const std::string ie4 = Converted(choose, TOutputTarget::otIe4, page);
            const std::string current = Converted(choose, TOutputTarget::otCurrent, page);
            // A font tag chosen twice gets the attributes twice over there.
            const std::size_t hovered = Count(ie4, "className=''\"") - Count(ie4, "className=''\" onMouseOver");
            // A tag with the attributes twice holds the closing text twice, once followed by
            // onMouseOver, and so counts 2 - 1 = 1. The difference cannot drop below zero, since
            // each longer match contains a shorter one. The leading space in the pattern keeps the
            // selector in the head block, which follows a bracket, out of the count.
            EXPECT_EQ(Count(current, " data-quillory-hover"), hovered) << page;
            EXPECT_EQ(Count(current, " data-quillory-reveal=\""), Count(ie4, " id=picstrans")) << page;
            EXPECT_EQ(Count(current, " data-quillory-animate=\""), Count(ie4, " animdyn=\"")) << page;
        }
    }
}

TEST(CurrentPageTest, ConvertingWithOtherSettingsReplacesOurMarkup)
{
    const std::string page = JoinLines(kPage);
    const std::string flying = Converted(kChoices[1], TOutputTarget::otCurrent, page);
    const std::string dropWord = Converted(kChoices[2], TOutputTarget::otCurrent, page);
    // The first choice marks links and the second does not, so equality requires the old hover
    // marks and head block to be gone and the animation marks replaced, as if the page had never
    // been converted before.
    EXPECT_EQ(Converted(kChoices[2], TOutputTarget::otCurrent, flying), dropWord);
}

} // namespace
} // namespace quillory
