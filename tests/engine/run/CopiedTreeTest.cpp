/*
 * Checks that a tree built from a folder copy's entries can stand in for the disk when pages are
 * looked for. The first test copies a folder full of awkward cases, walks the destination through
 * the disk search and again through the tree's search, and expects the same pages in the same
 * order. The second looks one file up by differently written paths.
 */
#include "engine/run/CopiedTree.h"

#include "engine/run/PageWalk.h"
#include "tests/support/DiskSearch.h"
#include "tests/support/FolderCopy.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Walked(const std::string& folder, const TFolderSearch& search)
{
    std::vector<std::string> pages;
    WalkPages(folder, search, [&pages](const std::string& dir, const std::string& name) {
        pages.push_back(dir + name);
        return true;
    });
    return pages;
}

TEST(CopiedTreeTest, TheWalkFindsInItWhatItFindsOnTheDiskAfterTheCopy)
{
    testing::TempFolder root;
    for (const char* file : {"src/b.htm", "src/A.HTML", "src/.dot.htm", "src/c.htmx", "src/pic.gif", "src/m/n/deep.htm",
             "src/m/top.htm", "src/.hidden/h.htm", "src/locked/l.htm", "src/odd.htm/inner.htm", "src/z/y.htm"})
        root.Write(file, "<html>");
    fs::create_symlink("b.htm", root.Path() / "src/link.htm");
    fs::create_symlink("missing.htm", root.Path() / "src/dangling.htm");
    fs::create_directory_symlink("m", root.Path() / "src/folder-link");
    // A folder the copy finds in the destination, read-only, is not walked.
    fs::create_directories(root.Path() / "dst/locked");
    fs::permissions(root.Path() / "dst/locked", fs::perms::owner_write, fs::perm_options::remove);

    const TCopyResult copied = testing::CopyFolder(root / "src/*.*", root / "dst");
    ASSERT_EQ(copied.Errors, 0u);
    const TCopiedTree tree(copied.Entries);
    const auto onDisk = Walked(root / "dst", testing::SearchDisk);
    EXPECT_THAT(Walked(root / "dst", [&tree](const std::string& pattern, int mask) { return tree.Search(pattern, mask); }),
        ::testing::ElementsAreArray(onDisk));
    // Ten of the files written have page names. The walk leaves out the ones in .hidden and
    // locked, which makes 8, while PageCount below still gives 10; the three links add to neither
    // number.
    EXPECT_EQ(onDisk.size(), 8u);
    EXPECT_NE(tree.Find(root / "dst/m/n/deep.htm"), TCopiedTree::npos);
    EXPECT_EQ(tree.Find(root / "dst/m/n/none.htm"), TCopiedTree::npos);
    EXPECT_EQ(tree.PageCount(), 10u);
}

TEST(CopiedTreeTest, FindsWhatTheCopyMadeHoweverItsPathIsSpelt)
{
    testing::TempFolder root;
    root.Write("src/m/n/deep.htm", "<html>");
    const TCopyResult copied = testing::CopyFolder(root / "src/*.*", root / "dst");
    const TCopiedTree tree(copied.Entries);
    for (const char* spelling :
        {"dst/m/n/deep.htm", "dst//m/./n/deep.htm", "dst/m/../m/n/deep.htm", "./dst/m/n/deep.htm"})
        EXPECT_NE(tree.Find(root / spelling), TCopiedTree::npos) << spelling;
    // The folder n holds one page, so the dot and the doubled slash must neither hide it nor yield
    // it twice.
    EXPECT_EQ(tree.Search(root / "dst/m/./n//*.htm", faAnyFile).size(), 1u);
}

} // namespace
} // namespace quillory
