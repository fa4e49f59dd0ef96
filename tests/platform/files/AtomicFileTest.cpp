/*
 * Checks that a file written through TAtomicFile appears under its name on Commit and not before,
 * and that no temporary file outlasts it, committed or not. NamesIn lists the folder so that
 * leftovers show up. The last test repeats the writing as an unprivileged user in a child process
 * and reads the results in the parent.
 */
#include "platform/files/AtomicFile.h"

#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillory {
namespace {

namespace fs = std::filesystem;

// The order of a directory listing is unspecified, so compare more than one name without regard to
// order.
std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Writes "new" over a.htm and b.htm of @p folder: one there before, one not.
void WriteBoth(const testing::TempFolder& folder)
{
    for (const char* name : {"a.htm", "b.htm"}) {
        TAtomicFile file(folder / name, 0644);
        file.Write("new");
        file.Commit(false);
    }
}

TEST(AtomicFileTest, ShowsTheTargetAsItWasUntilCommitAndThenTheWholeNewFile)
{
    testing::TempFolder folder;
    folder.Write("page.htm", "old");
    TAtomicFile file(folder / "page.htm", 0644);
    file.Write("new");
    EXPECT_EQ(folder.Read("page.htm"), "old");
    for (const std::string& name : NamesIn(folder.Path())) {
        if (name != "page.htm") {
            EXPECT_TRUE(IsTemporaryName(name)) << name;
        }
    }
    file.Commit(false);
    EXPECT_EQ(folder.Read("page.htm"), "new");
    EXPECT_THAT(NamesIn(folder.Path()), ::testing::ElementsAre("page.htm"));
}

TEST(AtomicFileTest, LeavesNothingBehindWhenNeverCommitted)
{
    // The inner block ends the file's life before the folder is listed; its destructor has to do
    // the clearing up.
    testing::TempFolder folder;
    {
        TAtomicFile file(folder / "page.htm", 0644);
        file.Write("never in place");
    }
    EXPECT_THAT(NamesIn(folder.Path()), ::testing::IsEmpty());
}

TEST(AtomicFileTest, PutsFilesInPlaceForAUserWithoutPrivileges)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can turn into another user";
    constexpr uid_t kNobody = 65534;
    testing::TempFolder folder;
    folder.Write("a.htm", "old");
    // The folder must change hands too, since creating and renaming files needs write permission
    // on the folder, not just on a.htm.
    for (const fs::path& path : {folder.Path(), folder.Path() / "a.htm"})
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);

    // Giving up root can't be undone, so a child does it and the test process keeps its own
    // rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 1;
        // The group goes first: after setuid the process may no longer change it.
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            // An exception that got out would carry the child on into the rest of the test run as
            // a second copy of it.
            try {
                WriteBoth(folder);
                status = 0;
            } catch (...) {
            }
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(folder.Read("a.htm"), "new");
    EXPECT_EQ(folder.Read("b.htm"), "new");
    EXPECT_THAT(NamesIn(folder.Path()), ::testing::UnorderedElementsAre("a.htm", "b.htm"));
}

} // namespace
} // namespace quillory
