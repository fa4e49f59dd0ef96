/*
 * Checks that the run of spaces after the first occurrence of a tag shrinks to one, and that
 * positions in the shortened text map back to the original. Positions count from 1, and 0 maps to
 * itself.
 */
#include "engine/CollapseTagSpaces.h"

#include "engine/SearchRule.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

struct CollapseCase {
    const char* text;
    const char* tag;
    const char* collapsed;

    friend void PrintTo(const CollapseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class CollapseTagSpacesTest : public ::testing::TestWithParam<CollapseCase> {};

TEST_P(CollapseTagSpacesTest, CollapsesOnlyTheFirstTagsSpaces)
{
    EXPECT_EQ(CollapseTagSpaces(GetParam().text, GetParam().tag).Text, GetParam().collapsed);
}

// The space that ends the tag is the one kept. Matching ignores case, a tab ends the run, and
// later tags keep their spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CollapseTagSpacesTest,
    ::testing::Values(CollapseCase{"x<a     href=y>", "<a ", "x<a href=y>"},
        CollapseCase{"<a href=y>", "<a ", "<a href=y>"}, CollapseCase{"no tag", "<a ", "no tag"},
        CollapseCase{"<A  href><a  href>", "<a ", "<A href><a  href>"},
        CollapseCase{"<a \t href", "<a ", "<a \t href"}, CollapseCase{"<img   ", "<img ", "<img "},
        CollapseCase{"", "<img ", ""}));

TEST(CollapsedPositionTest, MapsPositionsAfterTheRemovedSpacesBackToTheOriginal)
{
    const std::string text = "<a   name=x>x<a href=y>z</a>";
    const auto collapsed = CollapseTagSpaces(text, "<a ");
    const std::size_t found = FindText(collapsed.Text, "<a href");
    // Two spaces were removed, so position 12 in the short text is 14 in the original. substr
    // counts from 0, hence the - 1 below.
    ASSERT_EQ(found, 12u);
    EXPECT_EQ(collapsed.ToOriginal(found), 14u);
    EXPECT_EQ(text.substr(collapsed.ToOriginal(found) - 1, 7), "<a href");
}

TEST(CollapsedPositionTest, KeepsPositionsUpToTheTagsOwnSpace)
{
    const auto collapsed = CollapseTagSpaces("<a     href=y>", "<a ");
    EXPECT_EQ(collapsed.ToOriginal(1), 1u);
    EXPECT_EQ(collapsed.ToOriginal(3), 3u);
    // Four of the five spaces are gone, so the h at 4 was at 4 + 4 = 8.
    EXPECT_EQ(collapsed.ToOriginal(4), 8u);
    EXPECT_EQ(collapsed.ToOriginal(0), 0u);
}

} // namespace
} // namespace quillory
