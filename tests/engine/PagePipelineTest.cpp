/*
 * Checks how a web page is recognised, how the lines after its body line are joined, and the whole
 * conversion of a file. The join table runs JoinBodyLines alone on literal lines. The fixture
 * writes bytes into a temporary folder and lets ConvertPage load them, so its expectations cover
 * the cutting into lines too.
 */
#include "engine/PagePipeline.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

TEST(IsWebPageTest, LooksForHtmlTagInAnyCaseAnywhere)
{
    EXPECT_TRUE(IsWebPage({"x", "<HTML>"}));
    EXPECT_TRUE(IsWebPage({"<!-- <html -->"}));
    EXPECT_FALSE(IsWebPage({"<body>", "html"}));
    EXPECT_FALSE(IsWebPage({}));
}

struct JoinCase {
    const char* name;
    DocLines before;
    std::int32_t bodyLine;
    DocLines after;
};

class JoinBodyLinesTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinBodyLinesTest, JoinsEverythingAfterTheLastBodyLine)
{
    TEffectSettings settings;
    // No case expects 99, so a case that expects 0 passes only if JoinBodyLines sets the field
    // itself.
    settings.BodyLine = 99;
    DocLines lines = GetParam().before;
    JoinBodyLines(settings, lines);
    EXPECT_EQ(settings.BodyLine, GetParam().bodyLine);
    EXPECT_EQ(lines, GetParam().after);
}

// One blank goes between joined lines, so "a", "", "c" become "a  c". In LastBodyLineWins the
// "<BODY" inside the script still counts, so index 2 wins and only "y" and "z" are joined.
INSTANTIATE_TEST_SUITE_P(Cases, JoinBodyLinesTest,
    ::testing::Values(
        JoinCase{"EmptyMiddleLineLeavesTwoSpaces", {"<html>", "<body>", "a", "", "c"}, 1, {"<html>", "<body>", "a  c"}},
        JoinCase{"NoBodyJoinsAfterFirstLine", {"<html>", "a", " b "}, 0, {"<html>", "a  b "}},
        JoinCase{"LastBodyLineWins", {"<body>", "x", "<script>'<BODY'</script>", "y", "z"}, 2,
            {"<body>", "x", "<script>'<BODY'</script>", "y z"}},
        JoinCase{"BodyOnLastLineAddsNothing", {"<html>", "<body>x</body>"}, 1, {"<html>", "<body>x</body>"}},
        JoinCase{"OneLinePageStaysOneLine", {"<html><body></body></html>"}, 0, {"<html><body></body></html>"}},
        JoinCase{"SingleLineAfterBodyIsKept", {"<body>", "only"}, 0, {"<body>", "only"}}),
    [](const ::testing::TestParamInfo<JoinCase>& param) { return std::string(param.param.name); });

class ConvertPageTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    TEffectSettings settings;
    TScriptTexts scripts;
    DocLines lines;

    bool Convert(const std::string& bytes)
    {
        folder.Write("page.htm", bytes);
        settings.DestDir = folder.Path().string() + "/";
        settings.FileName = "page.htm";
        return ConvertPage(settings, lines, scripts);
    }
};

TEST_F(ConvertPageTest, JoinsTheBodyOfAWebPageWithEveryEffectOff)
{
    EXPECT_TRUE(Convert("<html><head></head>\n<body>\nHello\r\nworld\r\n</body></html>\n"));
    EXPECT_EQ(lines, (DocLines{"<html><head></head>", "<body>", "Hello world </body></html>"}));
}

TEST_F(ConvertPageTest, LeavesAFileWithoutHtmlTagAsLoaded)
{
    // False means that no html tag was found, yet the lines are loaded and stay unjoined.
    EXPECT_FALSE(Convert("plain\ntext\n"));
    EXPECT_EQ(lines, (DocLines{"plain", "text"}));
}

} // namespace
} // namespace quillory
