/*
 * Checks the copying of a folder's contents: what arrives, what is reported and what stops it.
 * Each test fills src below a temporary root, calls the fixture's Copy and then looks at the
 * destination, the returned TCopyResult and the lists that the observer's callbacks have filled.
 * Tests that need other behaviour replace a callback of the observer before they call Copy.
 */
#include "platform/files/ShellCopy.h"

#include "tests/support/FolderCopy.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class ShellCopyTest : public ::testing::Test {
protected:
    testing::TempFolder root;
    std::vector<std::string> errors;
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    std::vector<std::size_t> written;
    // The callbacks capture this and append to the lists above. The progress callback returns true
    // to let the copy go on; false cancels it.
    TCopyObserver observer{
        [this](const std::string&, std::size_t done, std::size_t total) {
            progress.emplace_back(done, total);
            return true;
        },
        [this](const std::string& message) { errors.push_back(message); },
        {},
        [this](std::size_t bytes) { written.push_back(bytes); }};

    // The pattern takes the entries of src, not src itself, so src/a.htm lands directly in dest.
    TCopyResult Copy(const std::string& dest) { return testing::CopyFolder(root / "src/*.*", dest, observer); }
};

TEST_F(ShellCopyTest, CopiesEveryTopEntryWithItsSubtreeIntoANewFolder)
{
    // The three files hold 1, 2 and 3 bytes, so the sizes reported below tell them apart in
    // whatever order they are copied.
    root.Write("src/a.htm", "a");
    root.Write("src/.hidden", "hh");
    root.Write("src/sub/deeper/b.gif", "bbb");
    fs::create_directories(root.Path() / "src/empty");

    const auto result = Copy(root / "out/nested");
    EXPECT_EQ(result.FilesCopied, 3u);
    EXPECT_EQ(result.Errors, 0u);
    EXPECT_EQ(root.Read("out/nested/a.htm"), "a");
    EXPECT_EQ(root.Read("out/nested/.hidden"), "hh");
    EXPECT_EQ(root.Read("out/nested/sub/deeper/b.gif"), "bbb");
    EXPECT_THAT(written, UnorderedElementsAre(1u, 2u, 3u));
    EXPECT_TRUE(fs::is_directory(root.Path() / "out/nested/empty"));
    // Progress comes before each file with the number already done, so the last call says 2 of 3
    // and none says 3 of 3. Folders are not counted.
    EXPECT_THAT(progress, ElementsAre(std::pair<std::size_t, std::size_t>{0, 3}, std::pair<std::size_t, std::size_t>{1, 3},
                              std::pair<std::size_t, std::size_t>{2, 3}));
}

TEST_F(ShellCopyTest, ReplacesFilesOfTheSameNameAndKeepsOthers)
{
    root.Write("src/a.htm", "new");
    root.Write("dst/a.htm", "old");
    root.Write("dst/extra.htm", "extra");
    Copy(root / "dst");
    EXPECT_EQ(root.Read("dst/a.htm"), "new");
    EXPECT_EQ(root.Read("dst/extra.htm"), "extra");
}

TEST_F(ShellCopyTest, CopiesLinksAsLinks)
{
    root.Write("src/real.htm", "r");
    fs::create_symlink("real.htm", root.Path() / "src/link.htm");
    // Following this link would copy the whole file system, so it has to arrive as a link.
    fs::create_directory_symlink("/", root.Path() / "src/rootlink");
    Copy(root / "dst");
    EXPECT_TRUE(fs::is_symlink(root.Path() / "dst/link.htm"));
    // The relative target is kept word for word and not resolved against src.
    EXPECT_EQ(fs::read_symlink(root.Path() / "dst/link.htm"), "real.htm");
    EXPECT_TRUE(fs::is_symlink(root.Path() / "dst/rootlink"));
}

TEST_F(ShellCopyTest, NeverCopiesADestinationInsideTheSourceIntoItself)
{
    root.Write("src/a.htm", "a");
    // The destination lies in the tree being copied. If it were taken as a source entry as well,
    // the copy would find its own output and nest inner/out within itself.
    const auto result = Copy(root / "src/inner/out");
    EXPECT_EQ(result.Errors, 0u);
    EXPECT_EQ(root.Read("src/inner/out/a.htm"), "a");
    EXPECT_FALSE(fs::exists(root.Path() / "src/inner/out/inner/out"));
}

TEST_F(ShellCopyTest, ReportsAnErrorAndGoesOn)
{
    root.Write("src/a.htm", "a");
    root.Write("src/b.htm", "b");
    // A folder with something in it stands where the file a.htm should go, so that one copy cannot
    // succeed. b.htm must still arrive.
    root.Write("dst/a.htm/blocker", "x");
    const auto result = Copy(root / "dst");
    EXPECT_EQ(result.Errors, 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("a.htm"));
    EXPECT_EQ(root.Read("dst/b.htm"), "b");
}

TEST_F(ShellCopyTest, StopsWhenTheObserverCancels)
{
    root.Write("src/a.htm", "a");
    root.Write("src/b.htm", "b");
    // The call for the first file gets done 0 and returns true; the call for the second gets 1 and
    // returns false. That leaves a.htm copied and b.htm not, which relies on a.htm coming first.
    observer.OnProgress = [](const std::string&, std::size_t done, std::size_t) { return done < 1; };
    const auto result = Copy(root / "dst");
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(fs::exists(root.Path() / "dst/a.htm"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/b.htm"));
}

TEST_F(ShellCopyTest, HoldsBackTheFilesItIsToldToAndReportsThemLikeTheOthers)
{
    root.Write("src/a.htm", "a");
    root.Write("src/sub/b.gif", "b");
    // The callback gets the name without the source folder in front of it.
    observer.HoldsBack = [](const std::string& name) { return name == "a.htm"; };
    const auto result = Copy(root / "dst");
    EXPECT_EQ(result.FilesCopied, 1u);
    // The held back file still has its progress call, though FilesCopied leaves it out.
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_FALSE(fs::exists(root.Path() / "dst/a.htm"));
    EXPECT_EQ(root.Read("dst/sub/b.gif"), "b");
    // The entries follow the order of the copy, with the folder sub before the file inside it. The
    // held back entry gives both its paths, so a caller can deal with it later.
    ASSERT_EQ(result.Entries.size(), 3u);
    EXPECT_EQ(result.Entries[0].Kind, TCopiedEntry::TKind::HeldBack);
    EXPECT_EQ(result.Entries[0].From, root / "src/a.htm");
    EXPECT_EQ(result.Entries[0].To, root / "dst/a.htm");
    EXPECT_EQ(result.Entries[1].Kind, TCopiedEntry::TKind::Folder);
    EXPECT_EQ(result.Entries[2].Kind, TCopiedEntry::TKind::File);
}

TEST_F(ShellCopyTest, KeepsEveryPermissionBitThatTheUmaskWouldTake)
{
    root.Write("src/shared.htm", "s");
    // These bits are 0622. A common umask of 022 would take both the group's and the others' write
    // bit from a newly created file, so the copy has to set the bits explicitly.
    const auto bits = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(root.Path() / "src/shared.htm", bits);
    Copy(root / "dst");
    EXPECT_EQ(fs::status(root.Path() / "dst/shared.htm").permissions(), bits);
}

TEST_F(ShellCopyTest, ReportsAMissingSource)
{
    // No test file was written, so src does not exist; that counts as one error and does not
    // throw.
    const auto result = Copy(root / "dst");
    EXPECT_EQ(result.Errors, 1u);
}

} // namespace
} // namespace quillory
