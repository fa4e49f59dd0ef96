/*
 * Checks FindText through one table: positions count from one, 0 means no match, and the search
 * starts at a given position, also counted from one.
 */
#include "engine/SearchRule.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

struct SearchCase {
    const char* text;
    const char* fragment;
    std::size_t from;
    std::size_t expected;

    friend void PrintTo(const SearchCase& c, std::ostream* out) { *out << '"' << c.text << "\" / \"" << c.fragment << '"'; }
};

class SearchRuleTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchRuleTest, FindsTheFirstOccurrenceCountedFromOne)
{
    const auto& c = GetParam();
    EXPECT_EQ(FindText(c.text, c.fragment, c.from), c.expected) << c.text << " / " << c.fragment;
}

// The start position does not shift the result: "/a>x/A>" searched from 2 skips the match at 1 and
// gives 5, counted from the beginning of the text. A start past the last character, as in "a" from
// 2, gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, SearchRuleTest,
    ::testing::Values(SearchCase{"<html>", "<html", 1, 1}, SearchCase{"x<HTML>", "<html", 1, 2},
        SearchCase{"<HtMl>", "<hTmL", 1, 1}, SearchCase{"abc", "abcd", 1, 0}, SearchCase{"", "a", 1, 0},
        SearchCase{"a/A>b/a>", "/a>", 1, 2}, SearchCase{"/a>x/A>", "/a>", 2, 5},
        SearchCase{"\xe4<body", "<BODY", 1, 2},
        // Only ASCII letters fold: a byte above 127 must match itself.
        SearchCase{"\xe4", "\xc4", 1, 0}, SearchCase{"[{", "{", 1, 2}, SearchCase{"a", "a", 2, 0}));

} // namespace
} // namespace quillory
