/*
 * Checks that SplitLines breaks at CR LF, CR and LF alike, and that joining with CR LF restores a
 * CR LF page.
 */
#include "engine/ie4/DocLines.h"

#include "tests/support/PageLines.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using std::string_literals::operator""s;

TEST(DocLinesTest, CrLfPageRoundTripsByteForByte)
{
    // The s suffix keeps the text beyond the NUL byte.
    const std::string page = "<html>\r\n\r\n<body>\0x\r\n"s;
    EXPECT_EQ(testing::CrLfJoined(SplitLines(page)), page);
}

TEST(DocLinesTest, EveryBreakEndsALineAndAFinalOneMakesNoEmptyLine)
{
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd\n"), (DocLines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("\n\r\n"), (DocLines{"", ""}));
    EXPECT_EQ(SplitLines(""), DocLines{});
}

} // namespace
} // namespace quillory
