/*
 * Checks that opening a path relative to a folder descriptor stays inside that folder. Each row of
 * one table runs through both OpenBeneath and OpenBeneathStepwise, so the two must agree on
 * success and on the error number. The fixture builds a tree holding links that lead out of it and
 * opens the tree as the starting folder. OpenRegularBeneath is tested apart, since it also looks
 * at the kind of what it opened.
 */
#include "platform/files/OpenBeneath.h"

#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace quillory {
namespace {

namespace fs = std::filesystem;

using TOpen = TFileDescriptor (*)(int, std::string_view, int, mode_t);

struct BeneathCase {
    std::string name;
    std::string relative;
    int error; ///< 0 when the open succeeds
};

class OpenBeneathTest : public ::testing::TestWithParam<std::tuple<TOpen, BeneathCase>> {
protected:
    testing::TempFolder root;
    TFileDescriptor folder;

    // Both links sit inside tree but point to outside, its neighbour, and their targets exist. A
    // followed link would therefore open the page instead of failing by chance. The folder is
    // opened last because tree has to exist by then.
    OpenBeneathTest()
    {
        root.Write("tree/sub/page.htm", "page");
        root.Write("outside/secret.htm", "secret");
        fs::create_directory_symlink(root.Path() / "outside", root.Path() / "tree/swapped");
        fs::create_symlink(root.Path() / "outside/secret.htm", root.Path() / "tree/sub/link.htm");
        folder = TFileDescriptor(::open((root / "tree").c_str(), O_RDONLY | O_DIRECTORY));
    }
};

TEST_P(OpenBeneathTest, OpensOnlyWhatLiesBeneathWithoutALinkOnTheWay)
{
    // The name open now means the function from the table and hides the system call.
    const auto& [open, row] = GetParam();
    try {
        const TFileDescriptor file = open(folder.get(), row.relative, O_RDONLY, 0);
        EXPECT_EQ(row.error, 0) << "opened";
        EXPECT_TRUE(file.IsOpen());
    } catch (const std::system_error& error) {
        // A row that expects success fails here too, because its error is 0 and a thrown code is
        // not.
        EXPECT_EQ(error.code().value(), row.error) << error.what();
    }
}

// Two functions and seven rows make 14 tests. TheWayUp climbs from sub to tree and on to the root
// folder, so it must give EXDEV although the page it names exists. The empty path opens the
// starting folder itself.
INSTANTIATE_TEST_SUITE_P(BothWays, OpenBeneathTest,
    ::testing::Combine(::testing::Values(&OpenBeneath, &OpenBeneathStepwise),
        ::testing::Values(BeneathCase{"APageInASubfolder", "sub/page.htm", 0}, BeneathCase{"TheFolderItself", "", 0},
            BeneathCase{"AFolderSwappedForALink", "swapped/secret.htm", ELOOP},
            BeneathCase{"ALinkAtTheEnd", "sub/link.htm", ELOOP},
            BeneathCase{"TheWayUp", "sub/../../outside/secret.htm", EXDEV},
            BeneathCase{"AnAbsolutePath", (fs::temp_directory_path() / "x").string(), EXDEV},
            BeneathCase{"AMissingPage", "sub/none.htm", ENOENT})),
    [](const auto& row) {
        // Gives names such as Openat2_TheWayUp, which have to be unique within the suite.
        return std::string(std::get<0>(row.param) == &OpenBeneath ? "Openat2" : "Stepwise") + "_"
            + std::get<1>(row.param).name;
    });

TEST(OpenRegularBeneathTest, OpensAFileAndRefusesAFolderAndAPipe)
{
    testing::TempFolder root;
    root.Write("page.htm", "page");
    fs::create_directory(root.Path() / "folder.htm");
    // No one writes to this pipe, so a plain blocking open for reading would wait forever and hang
    // the test.
    ASSERT_EQ(::mkfifo((root / "pipe.htm").c_str(), 0600), 0);
    const TFileDescriptor folder(::open(root.Path().c_str(), O_RDONLY | O_DIRECTORY));

    struct stat status {};
    EXPECT_TRUE(OpenRegularBeneath(folder.get(), "page.htm", status).IsOpen());
    // The status describes the opened file: "page" is 4 bytes long.
    EXPECT_EQ(status.st_size, 4);
    for (const char* other : {"folder.htm", "pipe.htm"}) {
        try {
            OpenRegularBeneath(folder.get(), other, status);
            ADD_FAILURE() << other << " was opened";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code(), std::errc::not_supported) << other;
        }
    }
}

} // namespace
} // namespace quillory
