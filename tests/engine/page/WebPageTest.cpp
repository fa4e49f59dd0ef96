/*
 * Checks how a page is recognised: by an html tag anywhere in its bytes, unless a NUL byte stands
 * in the first block, and by its file name.
 */
#include "engine/page/WebPage.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory {
namespace {

using std::string_literals::operator""s;

TEST(HoldsWebPageTest, LooksForHtmlTagInAnyCaseAnywhere)
{
    EXPECT_TRUE(HoldsWebPage("x\n<HTML>"));
    EXPECT_TRUE(HoldsWebPage("<!-- <html -->"));
    EXPECT_FALSE(HoldsWebPage("<body>\nhtml"));
    EXPECT_FALSE(HoldsWebPage(""));
}

TEST(HoldsWebPageTest, TakesANulByteInTheFirstBlockOnlyForNoText)
{
    EXPECT_FALSE(HoldsWebPage("<html>\0"s));
    // The blanks push the NUL byte beyond the first block.
    EXPECT_TRUE(HoldsWebPage("<html>" + std::string(kFirstBlock, ' ') + "\0"s));
}

TEST(IsPageNameTest, TakesEveryNameWithAnHtmExtensionInAnyCase)
{
    // Only .htm has to occur, with the dot directly before it.
    for (const char* name : {"a.htm", "A.HTML", ".dot.htm", "b.htmx", "c.htm.bak"})
        EXPECT_TRUE(IsPageName(name)) << name;
    for (const char* name : {"a.ht", "htm", "a.xhtm", "pic.gif"})
        EXPECT_FALSE(IsPageName(name)) << name;
}

} // namespace
} // namespace quillory
