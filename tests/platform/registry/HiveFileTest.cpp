/*
 * Checks the loading and storing of the user's registry hive as a text file. Load gives an empty
 * hive where there is nothing to read; Update reads the file afresh, hands the hive to a change
 * function and writes it back if that function returns true. The tests put links, folders, damaged
 * text or a held lock in the way and check what is left on disk. Failures show up as a false
 * return from Update, with the reason in LastHiveStoreTrouble, while Trouble tells what is wrong
 * with a file without changing it.
 */
#include "platform/registry/HiveFile.h"

#include "platform/registry/RegistryEnhanced.h"
#include "platform/registry/Win32Registry.h"
#include "tests/support/DamagedHives.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Tamberlow";

using testing::ScopedVariable;

// The change that most tests pass to Update. It returns true to have the hive written even if the
// value was there already. The zero byte at the end belongs to the stored text.
bool SetDirectory(THive& hive)
{
    hive.SetValue(kKey, "Open", winreg::REG_SZ, "/srv/www\0"s);
    return true;
}

// Collects the copies that Update puts beside the hive when it finds it damaged. The folder is
// listed in no fixed order, so an index means something only while there is a single copy.
std::vector<fs::path> DamagedCopies(const testing::TempFolder& config)
{
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(config.Path() / "quillory"))
        if (entry.path().filename().string().starts_with("user.reg.damaged-"))
            copies.push_back(entry.path());
    return copies;
}

struct PathCase {
    const char* Xdg;
    const char* Home;
    const char* Expected;
    static constexpr auto kShownAs = &PathCase::Xdg;
};

class CurrentUserHivePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(CurrentUserHivePathTest, FollowsTheConfigFolderVariableThenTheHomeFolder)
{
    const ScopedVariable xdg("XDG_CONFIG_HOME", GetParam().Xdg);
    const ScopedVariable home("HOME", GetParam().Home);
    EXPECT_EQ(CurrentUserHivePath(), GetParam().Expected);
}

// Only an absolute XDG_CONFIG_HOME counts. Unset, empty and relative values all fall back to
// .config in the home folder.
INSTANTIATE_TEST_SUITE_P(Variables, CurrentUserHivePathTest,
    ::testing::Values(PathCase{"/cfg", "/home/me", "/cfg/quillory/user.reg"},
        PathCase{nullptr, "/home/me", "/home/me/.config/quillory/user.reg"},
        PathCase{"", "/home/me", "/home/me/.config/quillory/user.reg"},
        PathCase{"relative/cfg", "/home/me", "/home/me/.config/quillory/user.reg"}));

TEST(HiveFileTest, AMissingFileLoadsAsAnEmptyHive)
{
    const testing::TempFolder folder;
    const THive hive = THiveFile(folder / "quillory/user.reg").Load();
    EXPECT_TRUE(hive.Keys().empty());
    EXPECT_FALSE(hive.Damaged());
}

TEST(HiveFileTest, UpdateMakesTheFoldersAndTheFileAndLoadReadsThemBack)
{
    const testing::TempFolder folder;
    const THiveFile file(folder / "deep/er/quillory/user.reg");
    ASSERT_TRUE(file.Update(SetDirectory));
    EXPECT_EQ(file.Load().FindValue(kKey, "Open")->Data, "/srv/www\0"s);
    // The file holds exactly what Format gives for the hive that was read back, so loading and
    // formatting lose nothing.
    EXPECT_EQ(folder.Read("deep/er/quillory/user.reg"), file.Load().Format());
    // Folders that Update makes are open to their owner alone.
    EXPECT_EQ(fs::status(folder.Path() / "deep/er/quillory").permissions(), fs::perms::owner_all);
}

TEST(HiveFileTest, ANewHiveIsTheUsersAloneAndAReplacedOneKeepsItsBits)
{
    const testing::TempHive hive;
    ASSERT_TRUE(THiveFile(hive.Path()).Update(SetDirectory));
    EXPECT_EQ(fs::status(hive.Path()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Adds a bit that a new hive would not get. If the second Update wrote a fresh file without
    // taking over the old bits, the group's read bit would be gone.
    fs::permissions(hive.Path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(THiveFile(hive.Path()).Update([](THive& changed) {
        changed.SetValue(kKey, "Save", winreg::REG_SZ, "/srv/out\0"s);
        return true;
    }));
    EXPECT_EQ(fs::status(hive.Path()).permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(HiveFileTest, ALinkInThePlaceOfTheHiveIsReplacedNotWrittenThrough)
{
    const testing::TempHive hive;
    hive.Config().Write("elsewhere.reg", "REGEDIT4\r\n");
    // The link needs its parent folder, which no Update has made yet.
    fs::create_directories(fs::path(hive.Path()).parent_path());
    fs::create_symlink(hive.Config() / "elsewhere.reg", hive.Path());
    ASSERT_TRUE(THiveFile(hive.Path()).Update(SetDirectory));
    EXPECT_FALSE(fs::is_symlink(hive.Path()));
    EXPECT_NE(THiveFile(hive.Path()).Load().FindValue(kKey, "Open"), nullptr);
    // The target keeps its old text, which shows that the new hive took the place of the link.
    EXPECT_EQ(hive.Config().Read("elsewhere.reg"), "REGEDIT4\r\n");
}

TEST(HiveFileTest, AChangeThatAltersNothingWritesNothing)
{
    const testing::TempFolder folder;
    const THiveFile file(folder / "quillory/user.reg");
    // False from the change function means there is nothing to store. Update still reports
    // success, and the file is not even created.
    EXPECT_TRUE(file.Update([](THive&) { return false; }));
    EXPECT_FALSE(fs::exists(file.Path()));
}

TEST(HiveFileTest, EveryLoadAndUpdateReadsTheFileAfresh)
{
    const testing::TempHive hive;
    const THiveFile file(hive.Path());
    ASSERT_TRUE(file.Update(SetDirectory));
    // Stands for another program writing between two calls. The value stored before is gone from
    // the file, so a THiveFile that remembered its hive would wrongly still find it.
    hive.Write("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n\"v\"=dword:00000002\r\n");
    EXPECT_EQ(file.Load().FindValue(kKey, "Open"), nullptr);
    ASSERT_TRUE(file.Update(SetDirectory));
    // The second Update adds to what the other program wrote and does not overwrite it with an
    // older state.
    EXPECT_NE(file.Load().FindValue("HKEY_CURRENT_USER\\Other", "v"), nullptr);
    EXPECT_NE(file.Load().FindValue(kKey, "Open"), nullptr);
}

TEST(HiveFileTest, ADamagedFileIsKeptBesideTheNewOneWhoseReadableLinesStillCount)
{
    const testing::TempHive hive;
    // The last line is no registry syntax and marks the hive as damaged, but the key and value
    // before it are still read.
    const std::string damaged = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Kept]\r\n\"v\"=\"x\"\r\n\x01\x02 not a line\r\n";
    hive.Write(damaged);
    EXPECT_EQ(THiveFile(hive.Path()).Load().FindValue("HKEY_CURRENT_USER\\Kept", "v")->Data, "x\0"s);

    ASSERT_TRUE(THiveFile(hive.Path()).Update(SetDirectory));
    const auto copies = DamagedCopies(hive.Config());
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the damaged text byte for byte, including the line that the new hive has
    // dropped.
    EXPECT_EQ(hive.Config().Read(fs::relative(copies[0], hive.Config().Path()).string()), damaged);
    const THive now = THive::Parse(hive.Text());
    EXPECT_FALSE(now.Damaged());
    EXPECT_NE(now.FindValue("HKEY_CURRENT_USER\\Kept", "v"), nullptr);
    EXPECT_NE(now.FindValue(kKey, "Open"), nullptr);

    // The repaired file is not copied again; a later damage gets a copy of its own.
    ASSERT_TRUE(THiveFile(hive.Path()).Update(SetDirectory));
    EXPECT_EQ(DamagedCopies(hive.Config()).size(), 1u);
    hive.Write("damaged again");
    ASSERT_TRUE(THiveFile(hive.Path()).Update(SetDirectory));
    ASSERT_EQ(DamagedCopies(hive.Config()).size(), 2u);
    // The copies get different names, so the second damage leaves the first copy as it was.
    EXPECT_EQ(hive.Config().Read(fs::relative(copies[0], hive.Config().Path()).string()), damaged);
}

TEST(HiveFileTest, AFileThatCannotBeReadIsNeitherReadNorReplaced)
{
    const testing::TempHive hive;
    // A folder at the hive's own path cannot be read as a file whatever the permissions are. Load
    // treats it as empty, but Update must refuse, or it would replace something whose contents it
    // never saw.
    fs::create_directories(hive.Path());
    EXPECT_TRUE(THiveFile(hive.Path()).Load().Keys().empty());
    EXPECT_FALSE(THiveFile(hive.Path()).Update(SetDirectory));
    EXPECT_TRUE(fs::is_directory(hive.Path()));
}

TEST(HiveFileTest, UpdateFailsWhenTheFolderCannotBeMade)
{
    const testing::TempHive hive;
    // A plain file takes the name of the folder, so the folder cannot be created.
    hive.Config().Write("quillory", "a file where the folder belongs");
    EXPECT_FALSE(THiveFile(hive.Path()).Update(SetDirectory));
    EXPECT_FALSE(THiveFile("").Update(SetDirectory));
}

// Runs for each kind of damage in testing::DamagedHives. A row brings the function that does the
// damage, the expected trouble text and whether a change can still be stored.
class DamagedHiveTest : public ::testing::TestWithParam<testing::TDamagedHive> {};

TEST_P(DamagedHiveTest, IsToldOfAndReadsAsNothingStored)
{
    const testing::TempHive hive;
    GetParam().Damage(hive);
    const testing::TPermissionsHold permissions;

    const std::string trouble = THiveFile(hive.Path()).Trouble().Message;
    // A row with an empty text is damage that Trouble does not report. For the others the message
    // must name both the file and the cause.
    if (*GetParam().Trouble == '\0') {
        EXPECT_EQ(trouble, "");
    } else {
        EXPECT_THAT(trouble, ::testing::HasSubstr(hive.Path()));
        EXPECT_THAT(trouble, ::testing::HasSubstr(GetParam().Trouble));
    }
    // Goes through the registry class as well: whatever is wrong with the file, reading gives an
    // empty value and does not throw.
    TRegistryEnhanced registry;
    registry.Key = "\\Software";
    for (const char* path : {"\\Tamberlow\\Lumivex\\Directory\\Open\\", "\\Tamberlow\\Lumivex\\Directory\\Save",
             "\\Tamberlow\\Lumivex\\Target"})
        EXPECT_EQ(registry.ReadValue(path), TVariant{}) << path;
}

TEST_P(DamagedHiveTest, TakesAChoiceOnlyWhereItWasReadAndNeverMakesAFileForEveryone)
{
    const testing::TempHive hive;
    GetParam().Damage(hive);
    struct stat before {};
    ::lstat(hive.Path().c_str(), &before);
    const testing::TPermissionsHold permissions;

    EXPECT_EQ(THiveFile(hive.Path()).Update(SetDirectory), GetParam().Stores);
    struct stat after {};
    // lstat looks at the entry itself, so a link in the hive's place would show as a link and fail
    // the check for a regular file.
    ASSERT_EQ(::lstat(hive.Path().c_str(), &after), 0);
    if (GetParam().Stores) {
        // A successful Update clears the text of an earlier failure.
        EXPECT_EQ(LastHiveStoreTrouble(), "");
        EXPECT_TRUE(S_ISREG(after.st_mode));
        // 0022 is the write bit of the group and of everyone else.
        EXPECT_EQ(after.st_mode & 0022, 0u) << "nobody else may write it";
    } else {
        EXPECT_THAT(LastHiveStoreTrouble(), ::testing::HasSubstr(GetParam().Trouble));
        // Writing a new file and renaming it into place would change the inode number, so an equal
        // number shows that the entry was not replaced.
        EXPECT_EQ(after.st_ino, before.st_ino) << "left as it was";
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    // Looks at the regular files beside the hive too, such as a lock file or a damaged copy: none
    // may be writable for others.
    for (const auto& entry : fs::directory_iterator(fs::path(hive.Path()).parent_path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(
                fs::status(entry).permissions() & (fs::perms::group_write | fs::perms::others_write), fs::perms::none)
                << entry.path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedHiveTest, ::testing::ValuesIn(testing::DamagedHives()), testing::CaseName);

TEST(HiveFileTest, AChoiceWaitsForALockThatAnotherProgramHoldsOnlyALittle)
{
    const testing::TempHive hive;
    // The first Update leaves the lock file behind; the open below does not create it.
    ASSERT_TRUE(THiveFile(hive.Path()).Update(SetDirectory));
    const int held = ::open((hive.Path() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    // A flock belongs to the open file description. Update opens the lock file on its own, so this
    // descriptor shuts it out even though both are in one process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    // Update gives up after a while and returns false; waiting without end would hang the caller.
    EXPECT_FALSE(
        THiveFile(hive.Path()).Update([](THive& stored) { return stored.CreateKey("HKEY_CURRENT_USER\\New"); }));
    EXPECT_EQ(LastHiveStoreTrouble(), "Cannot store settings in " + hive.Path() + ": another program holds its lock");
    ::close(held);
    // Closing the descriptor has released the lock, so the same change now goes through and the
    // trouble text is cleared.
    EXPECT_TRUE(
        THiveFile(hive.Path()).Update([](THive& stored) { return stored.CreateKey("HKEY_CURRENT_USER\\New"); }));
    EXPECT_EQ(LastHiveStoreTrouble(), "");
}

TEST(HiveFileTest, ASoundOrMissingFileGivesNoTrouble)
{
    const testing::TempHive hive;
    // Nothing has been stored yet, and a missing file is no trouble.
    EXPECT_EQ(THiveFile(hive.Path()).Trouble().Message, "");
    ASSERT_TRUE(THiveFile(hive.Path()).Update(SetDirectory));
    EXPECT_EQ(THiveFile(hive.Path()).Trouble().Message, "");
}

} // namespace
} // namespace quillory
