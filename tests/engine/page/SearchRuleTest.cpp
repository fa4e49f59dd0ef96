/*
 * Checks FindText, which looks for a fragment without regard to the case of ASCII letters, from a
 * start position, and returns a position counted from 1 or 0 for none. A table holds the edge
 * cases. PlainFind does the same job the slow way, by folding copies of both texts, and random
 * texts are used to compare the two.
 */
#include "engine/page/SearchRule.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quillory {
namespace {

struct SearchCase {
    const char* text;
    const char* fragment;
    std::size_t from;
    std::size_t expected;

    static constexpr auto kShownAs = &SearchCase::text;
};

class SearchRuleTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchRuleTest, FindsTheFirstOccurrenceCountedFromOne)
{
    const auto& c = GetParam();
    EXPECT_EQ(FindText(c.text, c.fragment, c.from), c.expected) << c.text << " / " << c.fragment;
}

// The characters [ and { differ in the same single bit as a small and a capital letter, so folding
// by that bit alone would find { at 1 instead of 2. In the case that starts at 2, the first /a> is
// passed over and the one at 5 is found.
INSTANTIATE_TEST_SUITE_P(Cases, SearchRuleTest,
    ::testing::Values(SearchCase{"<html>", "<html", 1, 1}, SearchCase{"x<HTML>", "<html", 1, 2},
        SearchCase{"<HtMl>", "<hTmL", 1, 1}, SearchCase{"abc", "abcd", 1, 0}, SearchCase{"", "a", 1, 0},
        SearchCase{"a/A>b/a>", "/a>", 1, 2}, SearchCase{"/a>x/A>", "/a>", 2, 5},
        SearchCase{"\xe4<body", "<BODY", 1, 2},
        // Only ASCII letters fold: a byte above 127 must match itself.
        SearchCase{"\xe4", "\xc4", 1, 0}, SearchCase{"[{", "{", 1, 2}, SearchCase{"a", "a", 2, 0}));

// The plain way, byte by byte: upper-case the ASCII letters of both and take
// the first match.
std::size_t PlainFind(std::string_view text, std::string_view fragment, std::size_t from)
{
    const auto upper = [](std::string_view s) {
        std::string u(s);
        for (char& c : u)
            c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        return u;
    };
    // std::string::find would report an empty fragment at the start position, so this result has
    // to be set apart.
    if (fragment.empty())
        return 0;
    // Start 0 and start 1 both mean the first byte.
    const std::size_t found = upper(text).find(upper(fragment), from == 0 ? 0 : from - 1);
    return found == std::string::npos ? 0 : found + 1;
}

TEST(SearchRuleAgreementTest, AgreesWithAPlainScanOnRandomTexts)
{
    // Letters in both cases, their neighbours across the case bit, and bytes above 127.
    const std::string alphabet = "<>/ aAhHiImMgG@`[{1\xe4\xc4";
    const std::string fragments[] = {"<a href", "/a>", "<IMG SRC", "onmouseover", "<h", "a", "Aa", "\xe4<", "@[", "<h1>"};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 80, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        for (const std::string& fragment : fragments) {
            // The size check keeps the subtraction below from wrapping around; the + 1 there lets
            // the fragment also land at the very end.
            if (random() % 4 == 0 && text.size() >= fragment.size())
                text.replace(random() % (text.size() - fragment.size() + 1), fragment.size(), fragment);
            // The range takes in 0 and one past the end, where nothing can be found.
            const std::size_t from = random() % (text.size() + 2);
            ASSERT_EQ(FindText(text, fragment, from), PlainFind(text, fragment, from))
                << ::testing::PrintToString(text) << " / " << fragment << " from " << from;
        }
    }
}

} // namespace
} // namespace quillory
