/*
 * Checks the removal of surplus blanks after the first occurrence of a tag, and the way back from
 * positions in the shortened text to the original. CollapseTagSpaces returns the shortened Text
 * together with ToOriginal, and FindText searches that text. FindTextCollapsed gives the original
 * position directly, so a random test holds it against the longer route of collapse, search and
 * map back. Positions count from 1, and 0 means not found.
 */
#include "engine/ie4/CollapseTagSpaces.h"

#include "engine/page/SearchRule.h"
#include "tests/support/TableCase.h"

#include <gtest/gtest.h>

#include <random>

namespace quillory {
namespace {

struct CollapseCase {
    const char* text;
    const char* tag;
    const char* collapsed;

    static constexpr auto kShownAs = &CollapseCase::text;
};

class CollapseTagSpacesTest : public ::testing::TestWithParam<CollapseCase> {};

TEST_P(CollapseTagSpacesTest, CollapsesOnlyTheFirstTagsSpaces)
{
    EXPECT_EQ(CollapseTagSpaces(GetParam().text, GetParam().tag).Text, GetParam().collapsed);
}

// A run ends at the first character that is no blank: in the tab case one blank stands before the
// tab, so nothing is removed. The fourth case shows a capital tag matching while the second tag
// keeps both its blanks.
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
    // Two of the three blanks are gone, so 12 in the copy is 14 in the original.
    ASSERT_EQ(found, 12u);
    EXPECT_EQ(collapsed.ToOriginal(found), 14u);
    EXPECT_EQ(text.substr(collapsed.ToOriginal(found) - 1, 7), "<a href");
}

TEST(CollapsedPositionTest, KeepsPositionsUpToTheTagsOwnSpace)
{
    const auto collapsed = CollapseTagSpaces("<a     href=y>", "<a ");
    EXPECT_EQ(collapsed.ToOriginal(1), 1u);
    EXPECT_EQ(collapsed.ToOriginal(3), 3u);
    // Position 3 is the blank that stays; four more are dropped, so 4 maps to 8.
    EXPECT_EQ(collapsed.ToOriginal(4), 8u);
    EXPECT_EQ(collapsed.ToOriginal(0), 0u);
}

TEST(FindTextCollapsedTest, AgreesWithSearchingTheCollapsedCopy)
{
    const std::string alphabet = "<aAimgsrc h=  ";
    const std::string fragments[] = {"<a href", "<img src", "a h", "  ", " s", "<"};
    std::mt19937 random(11);
    for (int round = 0; round < 4000; ++round) {
        std::string text(random() % 40, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        const std::string tag = round % 2 == 0 ? "<a " : "<img ";
        // The strict comparison keeps the divisor below above zero.
        if (text.size() > tag.size() && random() % 2 == 0)
            text.replace(random() % (text.size() - tag.size()), tag.size(), tag);
        for (const std::string& fragment : fragments) {
            const std::size_t from = 1 + random() % (text.size() + 1);
            // Collapsing starts at from, so the first tag of the remaining text counts, not the
            // first of the whole text.
            const TCollapsedText collapsed = CollapseTagSpaces(text.substr(from - 1), tag);
            const std::size_t found = FindText(collapsed.Text, fragment);
            // A miss has to stay 0; adding from - 1 would turn it into a position.
            const std::size_t expected = found == 0 ? 0 : collapsed.ToOriginal(found) + from - 1;
            ASSERT_EQ(FindTextCollapsed(text, tag, fragment, from), expected)
                << '"' << text << "\" tag \"" << tag << "\" fragment \"" << fragment << "\" from " << from;
        }
    }
}

TEST(FindTextCollapsedTest, FindsALinkWrittenAcrossTheRemovedSpaces)
{
    EXPECT_EQ(FindTextCollapsed("x<A    HREF=y>", "<a ", "<a href"), 2u);
    EXPECT_EQ(FindTextCollapsed("<a   name=x>x<a href=y>z</a>", "<a ", "<a href"), 14u);
    EXPECT_EQ(FindTextCollapsed("<a x><a   href>", "<a ", "<a href"), 0u);
    EXPECT_EQ(FindTextCollapsed("<img src=a><img   src=b>", "<img ", "<img src", 2), 12u);
}

} // namespace
} // namespace quillory
