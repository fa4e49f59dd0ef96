/*
 * Checks the selector lists a user may give and the scope selector built from them.
 * SelectorListProblem returns an empty text for a list it takes and a reason otherwise, so the
 * table compares emptiness and prints the reason on failure. ScopeSelector turns a list to include
 * and a list to leave out into one selector that can stand in a style element.
 */
#include "engine/settings/SelectorList.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory {
namespace {

struct SelectorCase {
    const char* list;
    bool taken;
};

class SelectorListTest : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(SelectorListTest, TakesWhatABrowserTakesAndSaysWhyNot)
{
    const std::string problem = SelectorListProblem(GetParam().list);
    EXPECT_EQ(problem.empty(), GetParam().taken) << GetParam().list << ": " << problem;
}

INSTANTIATE_TEST_SUITE_P(Lists, SelectorListTest,
    ::testing::Values(SelectorCase{"nav", true}, SelectorCase{"nav, header, footer, .sidebar", true},
        SelectorCase{"main > article p", true}, SelectorCase{"#toc ~ div + section", true},
        SelectorCase{"[role=navigation]", true}, SelectorCase{"a[href$='.pdf' i]", true},
        SelectorCase{"[data-x=\"<b&c>\"]", true}, SelectorCase{"div:not(.a, .b)", true},
        SelectorCase{"li:nth-child(2n + 1 of .x)", true}, SelectorCase{"li:nth-of-type(odd)", true},
        SelectorCase{"section:has(> h2)", true}, SelectorCase{"*", true}, SelectorCase{".\\31 0", true},
        SelectorCase{"p:lang(en)", true}, SelectorCase{"p:lang(en, de)", false}, SelectorCase{"p:lang(\"de\")", false},
        SelectorCase{"  nav  ", true}, SelectorCase{"", false}, SelectorCase{"nav,", false},
        SelectorCase{",nav", false}, SelectorCase{"main >", false}, SelectorCase{"> main", false},
        SelectorCase{"#1a", false}, SelectorCase{"p::before", false}, SelectorCase{"p:bogus", false},
        SelectorCase{"[href", false}, SelectorCase{"[href=a b]", false}, SelectorCase{"div:not(", false},
        SelectorCase{"svg|a", false}, SelectorCase{"& p", false}, SelectorCase{"li:nth-child(2n + -1)", false},
        SelectorCase{"a[title='x]", false}, SelectorCase{"nav { color: red }", false},
        SelectorCase{"</style><script>", false}));

TEST(ScopeSelectorTest, IsEmptyWithoutEitherListSoPagesGainNoBytes)
{
    EXPECT_EQ(ScopeSelector("", ""), "");
}

TEST(ScopeSelectorTest, CoversTheElementsThemselvesAndWhatLiesInside)
{
    EXPECT_EQ(ScopeSelector("main", ""), ":is(:is(main),:is(main) *)");
    // The inner :is holds the list together. Appending the blank and star to the bare list would
    // give nav, .side *, where the star applies to .side alone.
    EXPECT_EQ(ScopeSelector("", "nav, .side"), ":not(:is(nav, .side),:is(nav, .side) *)");
}

TEST(ScopeSelectorTest, WritesLessThanAndAmpersandAsEscapesForAStyleElement)
{
    const std::string scope = ScopeSelector("[title='</style>&']", "");
    EXPECT_EQ(scope.find('<'), std::string::npos);
    EXPECT_EQ(scope.find('&'), std::string::npos);
    // The blank after 3c and 26 belongs to the escape: it ends the hex digits, so a following
    // letter such as a could not be read as one more.
    EXPECT_NE(scope.find("'\\3c /style>\\26 '"), std::string::npos);
}

} // namespace
} // namespace quillory
