/*
 * Checks which pages WalkPages hands to its visitor, and in what order, when it searches the real
 * disk. The fixture's Walked collects the visits as paths relative to the site and lets the walk
 * run to its end. The last test calls WalkPages itself, because it needs a visitor that stops the
 * walk.
 */
#include "engine/run/PageWalk.h"

#include "tests/support/DiskSearch.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class PageWalkTest : public ::testing::Test {
protected:
    testing::TempFolder site;

    // The pages the walk visits on the disk, relative to the site.
    std::vector<std::string> Walked()
    {
        std::vector<std::string> visited;
        WalkPages(site.Path().string(), testing::SearchDisk, [&](const std::string& dir, const std::string& name) {
            // The folder arrives with its closing slash, so the name can be appended directly.
            visited.push_back(fs::relative(dir + name, site.Path()).string());
            return true;
        });
        return visited;
    }
};

TEST_F(PageWalkTest, VisitsThePagesOfAFolderBeforeItsSubfoldersDepthFirst)
{
    for (const char* file :
        {"b.htm", "A.HTML", "c.htmx", ".dot.htm", "z/y.htm", "m/n/deep.htm", "m/top.htm", "picture.gif"})
        site.Write(file, "<html>");
    // Capitals sort before small letters, and the dot before both. In m, top.htm comes before the
    // subfolder n, although n sorts first.
    EXPECT_THAT(Walked(), ElementsAre(".dot.htm", "A.HTML", "b.htm", "c.htmx", "m/top.htm", "m/n/deep.htm", "z/y.htm"));
}

TEST_F(PageWalkTest, NeverWalksHiddenReadOnlyOrLinkedFolders)
{
    site.Write(".hidden/h.htm", "<html>");
    site.Write("locked/l.htm", "<html>");
    site.Write("real/r.htm", "<html>");
    fs::permissions(site.Path() / "locked", fs::perms::owner_write, fs::perm_options::remove);
    fs::create_directory_symlink(site.Path() / "real", site.Path() / "link");
    // A link to the folder above it: a walk that followed links would never get to an end here.
    fs::create_directory_symlink(site.Path(), site.Path() / "real/loop");
    EXPECT_THAT(Walked(), ElementsAre("real/r.htm"));
}

TEST_F(PageWalkTest, SkipsAFolderNamedLikeAPage)
{
    site.Write("odd.htm/inner.htm", "<html>");
    fs::permissions(site.Path() / "odd.htm", fs::perms::owner_write, fs::perm_options::remove);
    site.Write("page.htm", "<html>");
    EXPECT_THAT(Walked(), ElementsAre("page.htm"));
}

TEST_F(PageWalkTest, StopsWhereTheVisitorSaysSo)
{
    for (const char* file : {"a.htm", "b.htm", "sub/c.htm"})
        site.Write(file, "<html>");
    std::vector<std::string> visited;
    // The visitor's false ends the whole walk, not just the current folder, and comes back as the
    // result. b.htm is still noted because the visitor sees it before refusing, while sub/c.htm is
    // never reached.
    EXPECT_FALSE(WalkPages(site.Path().string(), testing::SearchDisk, [&](const std::string&, const std::string& name) {
        visited.push_back(name);
        return name != "b.htm";
    }));
    EXPECT_THAT(visited, ElementsAre("a.htm", "b.htm"));
}

} // namespace
} // namespace quillory
