/*
 * Checks how a directory search picks entries and which attributes it gives them. The wildcard
 * table calls WildcardMatches directly on plain strings, so no disk is involved. The other tests
 * fill a temporary folder with real files, folders and links, run testing::SearchDisk with a
 * pattern and an attribute mask, and compare the names and attributes that come back.
 */
#include "platform/files/DirectorySearch.h"

#include "tests/support/DiskSearch.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;

};

class WildcardTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardTest, MatchesAsTheWindowsSearchDoes)
{
    EXPECT_EQ(WildcardMatches(GetParam().pattern, GetParam().name), GetParam().matches);
}

// The dot in *.htm* has to be there, so "htm" fails while ".htm" passes with an empty front part.
// *.* also takes names without a dot. A question mark stands for exactly one character: "ac" has
// none left for it in a?c.
INSTANTIATE_TEST_SUITE_P(Cases, WildcardTest,
    ::testing::Values(MatchCase{"*.htm*", "a.htm", true}, MatchCase{"*.htm*", "A.HTML", true},
        MatchCase{"*.htm*", "b.htmx", true}, MatchCase{"*.htm*", ".htm", true}, MatchCase{"*.htm*", ".hidden.Htm", true},
        MatchCase{"*.htm*", "site.htm.gz", true}, MatchCase{"*.htm*", "htm", false},
        MatchCase{"*.htm*", "a.ht", false}, MatchCase{"*.*", "noextension", true}, MatchCase{"*.*", ".", true},
        MatchCase{"a?c", "abc", true}, MatchCase{"a?c", "ac", false}));

TEST(SearchDiskTest, GivesEachEntryItsAttributes)
{
    testing::TempFolder folder;
    folder.Write("plain.htm", "");
    folder.Write(".hidden.htm", "");
    folder.Write("ro.htm", "");
    // Writing a file below it is what brings the folder dir.htm into being.
    folder.Write("dir.htm/x", "");
    // Losing the owner's write bit is what makes ro.htm read as faReadOnly below.
    fs::permissions(folder.Path() / "ro.htm", fs::perms::owner_write, fs::perm_options::remove);
    fs::create_symlink(folder.Path() / "plain.htm", folder.Path() / "link.htm");
    fs::create_directory_symlink(folder.Path() / "dir.htm", folder.Path() / "dirlink.htm");

    // Sorting into a map frees the comparison from the order of the search. A link carries
    // faReparsePoint on top of the attributes of its target, so dirlink.htm is a folder as well.
    std::map<std::string, int> attrs;
    for (const auto& entry : testing::SearchDisk(folder / "*.htm*", faAnyFile))
        attrs[entry.Name] = entry.Attr;
    EXPECT_EQ(attrs, (std::map<std::string, int>{{".hidden.htm", faHidden | faArchive}, {"dir.htm", faDirectory},
                         {"dirlink.htm", faDirectory | faReparsePoint}, {"link.htm", faArchive | faReparsePoint},
                         {"plain.htm", faArchive}, {"ro.htm", faArchive | faReadOnly}}));
}

TEST(SearchDiskTest, LeavesOutHiddenEntriesAndFoldersUnlessTheMaskAsksForThem)
{
    testing::TempFolder folder;
    folder.Write("file", "");
    folder.Write(".hidden", "");
    folder.Write("sub/x", "");
    folder.Write(".hidsub/x", "");

    std::vector<std::string> names;
    // The mask adds kinds to the plain files, which come back anyway. Here it lets in sub and the
    // two dot entries; .hidsub stays out because it is hidden too, and faHidden was not asked for.
    for (const auto& entry : testing::SearchDisk(folder / "*.*", faDirectory))
        names.push_back(entry.Name);
    EXPECT_THAT(names, ElementsAre(".", "..", "file", "sub"));

    names.clear();
    for (const auto& entry : testing::SearchDisk(folder / "*.*", 0))
        names.push_back(entry.Name);
    EXPECT_THAT(names, ElementsAre("file"));
}

TEST(SearchDiskTest, FindsNothingInAFolderThatCannotBeRead)
{
    EXPECT_TRUE(testing::SearchDisk("/no/such/folder/*.*", faAnyFile).empty());
}

} // namespace
} // namespace quillory
