/*
 * Checks how LineViews cuts bytes into lines: "\r\n", a lone "\r" and a lone "\n" each end one
 * line, and a break at the very end opens no further line.
 */
#include "text/LineViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory {
namespace {

using std::string_literals::operator""s;
using std::string_view_literals::operator""sv;

struct SplitCase {
    std::string bytes;
    std::vector<std::string_view> lines;

    friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.bytes); }
};

class LineViewsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineViewsTest, CutAtEveryKindOfLineBreak)
{
    EXPECT_EQ(LineViews(GetParam().bytes), GetParam().lines);
}

// "\n\r" is two breaks, hence the empty line between a and b. The suffixes s and sv keep the bytes
// after the NUL.
INSTANTIATE_TEST_SUITE_P(Cases, LineViewsTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\n", {"a"}},
        SplitCase{"a\r\nb\rc\nd", {"a", "b", "c", "d"}}, SplitCase{"\n\n", {"", ""}},
        SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\r\r\nb", {"a", "", "b"}},
        SplitCase{"nul\0byte\r\nx"s, {"nul\0byte"sv, "x"}}));

} // namespace
} // namespace quillory
