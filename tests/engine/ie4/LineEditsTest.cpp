/*
 * Checks three edits on lines: inserting texts at several positions, cutting a line in two, and
 * inserting behind the first occurrence of a tag. The first two work in place on one string with
 * offsets from 0, and the last searches a list of lines and reports whether it found the tag.
 */
#include "engine/ie4/LineEdits.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillory {
namespace {

struct InsertCase {
    std::string line;
    std::vector<std::size_t> positions;
    std::string expected;

    static constexpr auto kShownAs = &InsertCase::line;
};

class InsertAtPositionsTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertAtPositionsTest, InsertsEachTextAtItsPlaceInTheOriginal)
{
    std::string line = GetParam().line;
    std::string text;
    // The returned view points into text, which therefore lives outside the lambda; a string local
    // to it would be gone before the view is read.
    InsertAtPositions(line, GetParam().positions, [&text](std::size_t k) -> std::string_view {
        text = "[" + std::to_string(k) + "]";
        return text;
    });
    EXPECT_EQ(line, GetParam().expected);
}

// Positions refer to the line before any insertion: with 1 and 3 in abcd, the second text still
// lands before d although the first has pushed d along. Equal positions keep the order of their
// numbers.
INSTANTIATE_TEST_SUITE_P(Cases, InsertAtPositionsTest,
    ::testing::Values(InsertCase{"abc", {}, "abc"}, InsertCase{"abc", {0}, "[0]abc"}, InsertCase{"abc", {3}, "abc[0]"},
        InsertCase{"abcd", {1, 3}, "a[0]bc[1]d"}, InsertCase{"ab", {1, 1}, "a[0][1]b"},
        InsertCase{"", {0, 0}, "[0][1]"}, InsertCase{"abc", {0, 1, 2, 3, 3}, "[0]a[1]b[2]c[3][4]"}));

struct CutCase {
    std::string line;
    std::size_t at;
    std::string head;
    std::string tail;

    static constexpr auto kShownAs = &CutCase::line;
};

class CutLineTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLineTest, KeepsTheFrontAndReturnsTheRest)
{
    std::string line = GetParam().line;
    EXPECT_EQ(CutLine(line, GetParam().at), GetParam().tail);
    EXPECT_EQ(line, GetParam().head);
}

// Both ends are valid cuts: 0 moves the whole line to the tail, and the length leaves the tail
// empty.
INSTANTIATE_TEST_SUITE_P(Cases, CutLineTest,
    ::testing::Values(CutCase{"abcdef", 1, "a", "bcdef"}, CutCase{"abcdef", 5, "abcde", "f"},
        CutCase{"abcdef", 0, "", "abcdef"}, CutCase{"abcdef", 6, "abcdef", ""}, CutCase{"", 0, "", ""}));

TEST(InsertAfterFirstTagTest, InsertsIntoTheFirstLineThatHoldsTheTag)
{
    DocLines lines{"x", "a<BODY b<body", "<body"};
    EXPECT_TRUE(InsertAfterFirstTag(lines, "<body", "!"));
    EXPECT_EQ(lines, (DocLines{"x", "a<BODY! b<body", "<body"}));
    // A missing tag gives false and leaves the lines as they were.
    EXPECT_FALSE(InsertAfterFirstTag(lines, "<head>", "!"));
    EXPECT_EQ(lines, (DocLines{"x", "a<BODY! b<body", "<body"}));
}

} // namespace
} // namespace quillory
