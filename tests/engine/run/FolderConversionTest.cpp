/*
 * Runs the folder conversion on real files in a temporary folder and checks which pages it
 * rewrites, in what order, and what it leaves alone. The fixture's Convert passes an observer that
 * notes the path of each page reported, so a test can compare the visits with the bytes found
 * afterwards. The last test does without the fixture and covers copying a source folder to its
 * destination.
 */
#include "engine/run/FolderConversion.h"

#include "platform/FileError.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Converting this changes it in two ways: line feeds become CR LF, and the line break between A
// and B becomes a space.
constexpr const char* kPage = "<html>\n<body>\nA\nB\n";
constexpr const char* kConverted = "<html>\r\n<body>\r\nA B\r\n";

class ConvertFolderTest : public ::testing::Test {
protected:
    testing::TempFolder site;
    TEffectSettings settings;
    TScriptTexts scripts;
    std::vector<std::string> visited;

    std::size_t Convert(TWalkObserver observer = {})
    {
        // Replaces any OnPage the caller has set. Paths are kept relative so that expectations
        // need not name the temporary folder.
        observer.OnPage = [this](const std::string& path) {
            visited.push_back(fs::relative(path, site.Path()).string());
            return true;
        };
        return ConvertFolder(settings, site.Path().string(), scripts, observer).PagesWritten;
    }
};

TEST_F(ConvertFolderTest, ConvertsPagesOfAFolderBeforeItsSubfoldersDepthFirst)
{
    site.Write("b.htm", kPage);
    site.Write("A.HTML", kPage);
    site.Write("c.htmx", kPage);
    site.Write(".dot.htm", kPage);
    site.Write("z/y.htm", kPage);
    site.Write("m/n/deep.htm", kPage);
    site.Write("m/top.htm", kPage);
    site.Write("picture.gif", kPage);

    EXPECT_EQ(Convert(), 7u);
    EXPECT_THAT(visited, ElementsAre(".dot.htm", "A.HTML", "b.htm", "c.htmx", "m/top.htm", "m/n/deep.htm", "z/y.htm"));
    EXPECT_EQ(site.Read("m/n/deep.htm"), kConverted);
    EXPECT_EQ(site.Read("picture.gif"), kPage);
    // ConvertFolder works on the caller's own settings and leaves them at the last page visited,
    // here z/y.htm.
    EXPECT_EQ(settings.DestDir, site.Path().string() + "/z/");
    EXPECT_EQ(settings.FileName, "y.htm");
}

TEST_F(ConvertFolderTest, NeverWalksHiddenReadOnlyOrLinkedFolders)
{
    site.Write(".hidden/h.htm", kPage);
    site.Write("locked/l.htm", kPage);
    site.Write("real/r.htm", kPage);
    fs::permissions(site.Path() / "locked", fs::perms::owner_write, fs::perm_options::remove);
    fs::create_directory_symlink(site.Path() / "real", site.Path() / "link");
    // Points back at the site itself, so following it would go round in circles; following link
    // would visit r.htm a second time.
    fs::create_directory_symlink(site.Path(), site.Path() / "real/loop");

    Convert();
    EXPECT_THAT(visited, ElementsAre("real/r.htm"));
    EXPECT_EQ(site.Read(".hidden/h.htm"), kPage);
}

TEST_F(ConvertFolderTest, LeavesFilesWithoutHtmlTagByteForByte)
{
    // The length is given because a C string would end at the zero byte. CR LF, a lone LF and a
    // lone CR all occur, so any change to line ends would show.
    const std::string binary("\x1f\x8b\0\r\n\n\rgz", 9);
    site.Write("site.htm.gz", binary);
    site.Write("notes.htm", "no tag here\nsecond line");
    EXPECT_EQ(Convert(), 0u);
    EXPECT_EQ(site.Read("site.htm.gz"), binary);
    EXPECT_EQ(site.Read("notes.htm"), "no tag here\nsecond line");
}

TEST_F(ConvertFolderTest, SkipsAFolderNamedLikeAPage)
{
    site.Write("odd.htm/inner.htm", kPage);
    // A read-only folder is not entered, which keeps inner.htm out and leaves just the folder's
    // own name to be mistaken for a page.
    fs::permissions(site.Path() / "odd.htm", fs::perms::owner_write, fs::perm_options::remove);
    site.Write("page.htm", kPage);
    EXPECT_EQ(Convert(), 1u);
    EXPECT_THAT(visited, ElementsAre("page.htm"));
}

TEST_F(ConvertFolderTest, ReadOnlyPageStopsTheRunAfterEarlierPagesAreWritten)
{
    site.Write("a.htm", kPage);
    site.Write("b.htm", kPage);
    site.Write("c.htm", kPage);
    // b.htm comes second in the walk, so a.htm is already converted when the error is thrown and
    // c.htm has not been reached.
    fs::permissions(site.Path() / "b.htm", fs::perms::owner_write, fs::perm_options::remove);
    try {
        Convert();
        FAIL() << "no error";
    } catch (const EFileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + (site / "b.htm"));
    }
    EXPECT_EQ(site.Read("a.htm"), kConverted);
    EXPECT_EQ(site.Read("b.htm"), kPage);
    EXPECT_EQ(site.Read("c.htm"), kPage);
}

TEST(CopySourceFolderTest, CopiesTheSourcesContentsIntoTheDestination)
{
    testing::TempFolder root;
    root.Write("src/a.htm", kPage);
    root.Write("src/sub/b.css", "b");
    TEffectSettings settings;
    settings.SourceDir = root / "src";
    // Neither new nor new/dest exists yet, so the copy has to make both.
    settings.DestDir = root / "new/dest";
    const auto result = CopySourceFolder(settings);
    EXPECT_EQ(result.FilesCopied, 2u);
    EXPECT_EQ(root.Read("new/dest/a.htm"), kPage);
    EXPECT_EQ(root.Read("new/dest/sub/b.css"), "b");
}

} // namespace
} // namespace quillory
