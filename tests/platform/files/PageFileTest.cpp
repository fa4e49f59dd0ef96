#include "platform/files/PageFile.h"

#include "platform/files/FileError.h"
#include "tests/support/ScopedLimit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;

std::string CreateError(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EFileError& error) {
        return error.what();
    }
    return "no error";
}

TEST(WritePageFileTest, ReplacesThePageAndKeepsItsPermissionBits)
{
    testing::TempFolder folder;
    folder.Write("p.htm", "old");
    fs::permissions(folder.Path() / "p.htm", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    WritePageFile(folder / "p.htm", "new");
    EXPECT_EQ(folder.Read("p.htm"), "new");
    EXPECT_EQ(fs::status(folder.Path() / "p.htm").permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(WritePageFileTest, ReplacesASymbolicLinkInsteadOfWritingThroughIt)
{
    testing::TempFolder folder;
    folder.Write("target.htm", "target");
    fs::create_symlink(folder.Path() / "target.htm", folder.Path() / "link.htm");
    WritePageFile(folder / "link.htm", "page");
    EXPECT_FALSE(fs::is_symlink(folder.Path() / "link.htm"));
    EXPECT_EQ(folder.Read("link.htm"), "page");
    EXPECT_EQ(folder.Read("target.htm"), "target");
}

TEST(WritePageFileTest, RefusesAReadOnlyPage)
{
    testing::TempFolder folder;
    folder.Write("ro.htm", "keep");
    fs::permissions(folder.Path() / "ro.htm", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(CreateError([&] { WritePageFile(folder / "ro.htm", "new"); }), "Cannot create file " + (folder / "ro.htm"));
    EXPECT_EQ(folder.Read("ro.htm"), "keep");
}

TEST(WritePageFileTest, FailedWriteLeavesThePageAsItWas)
{
    testing::TempFolder folder;
    folder.Write("p.htm", "keep");
    // A file size limit makes the write itself fail half way.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    {
        const testing::ScopedLimit small(RLIMIT_FSIZE, 2);
        error = CreateError([&] { WritePageFile(folder / "p.htm", "much longer page"); });
    }
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(error, "Cannot create file " + (folder / "p.htm"));
    EXPECT_EQ(folder.Read("p.htm"), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(WritePageLinesTest, WritesEveryLineWithItsEndWhateverItsLength)
{
    testing::TempFolder folder;
    folder.Write("p.htm", "old");
    const std::string longLine(200000, 'x');
    WritePageLines(folder / "p.htm", {"a", "", longLine, "b"}, "\r\n");
    EXPECT_EQ(folder.Read("p.htm"), "a\r\n\r\n" + longLine + "\r\nb\r\n");
    WritePageLines(folder / "p.htm", {}, "\r\n");
    EXPECT_EQ(folder.Read("p.htm"), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(WritePageLinesTest, RefusesAReadOnlyPage)
{
    testing::TempFolder folder;
    folder.Write("ro.htm", "keep");
    fs::permissions(folder.Path() / "ro.htm", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(CreateError([&] { WritePageLines(folder / "ro.htm", {"new"}, "\r\n"); }),
        "Cannot create file " + (folder / "ro.htm"));
    EXPECT_EQ(folder.Read("ro.htm"), "keep");
}

TEST(ReadWholeFileTest, ReadsEveryByteAndNamesAMissingFile)
{
    testing::TempFolder folder;
    const std::string bytes("a\0b\r\n", 5);
    folder.Write("p.htm", bytes);
    EXPECT_EQ(ReadWholeFile(folder / "p.htm"), bytes);
    EXPECT_EQ(CreateError([&] { ReadWholeFile(folder / "gone.htm"); }), "Cannot open file " + (folder / "gone.htm"));
    EXPECT_EQ(CreateError([&] { ReadWholeFile(folder.Path().string()); }), "Cannot open file " + folder.Path().string());
}

} // namespace
} // namespace quillory
