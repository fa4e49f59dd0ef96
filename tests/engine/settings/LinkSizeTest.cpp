/*
 * Checks the three questions asked of a link size typed as text: whether it is a complete size,
 * whether more typing could make it one, and what font size is written for it. One table row holds
 * the answers to all three.
 */
#include "engine/settings/LinkSize.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory {
namespace {

struct SizeCase {
    std::string text;
    bool isSize;
    bool begins; ///< whether typing may go on from it
    std::string fontSize; ///< for today's pages
};

class LinkSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LinkSizeTest, AcceptsWhatAStyleSheetCanHoldAndNothingElse)
{
    EXPECT_EQ(IsLinkSize(GetParam().text), GetParam().isSize);
    EXPECT_EQ(BeginsLinkSize(GetParam().text), GetParam().begins);
    // Empty both for normal and for texts that are no size, so this result alone can't tell them
    // apart.
    EXPECT_EQ(LinkFontSize(GetParam().text), GetParam().fontSize);
}

INSTANTIATE_TEST_SUITE_P(Texts, LinkSizeTest,
    ::testing::Values(SizeCase{"normal", true, true, ""}, SizeCase{"Normal", true, true, ""},
        SizeCase{"12", true, true, "12pt"}, SizeCase{"10.5", true, true, "10.5pt"},
        SizeCase{"14px", true, true, "14px"}, SizeCase{"1.2EM", true, true, "1.2EM"},
        SizeCase{"120%", true, true, "120%"}, SizeCase{"x-large", true, true, "x-large"},
        SizeCase{"larger", true, true, "larger"}, SizeCase{"12.", false, true, ""}, SizeCase{"12p", false, true, ""},
        SizeCase{"x-", false, true, ""}, SizeCase{"", false, true, ""}, SizeCase{"-3", false, false, ""},
        SizeCase{"12 px", false, false, ""}, SizeCase{"1.2.3", false, false, ""}, SizeCase{".5", false, false, ""},
        SizeCase{"12pt;color:red", false, false, ""}, SizeCase{"1}</STYLE><SCRIPT>", false, false, ""},
        SizeCase{"huge", false, false, ""}, SizeCase{"12\n", false, false, ""}));

} // namespace
} // namespace quillory
