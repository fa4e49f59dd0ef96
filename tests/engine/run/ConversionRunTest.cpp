/*
 * Runs whole conversions on real files in a temporary folder and checks the outcome twice: in the
 * result's stop, counts and messages, and in the bytes, modes and links found on disk. A test
 * first lays out the source and whatever stands in the destination, then sets the observer
 * callbacks it needs, and only then runs, since a run takes the fixture's settings, script texts
 * and observer as they are at that moment. The callbacks record what is reported, and they also
 * cancel a run or change the tree in the middle of one. Derived fixtures add a site of forty pages
 * or the shared style sheet and script, and the parameterized ones take their cases from tables.
 * Tests that need root or a mounted disk skip themselves where they cannot have it.
 */
#include "engine/run/ConversionRun.h"

#include "engine/current/CurrentMarkup.h"
#include "engine/run/PageJob.h"
#include "platform/files/RunClaim.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/ScopedLimit.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Copied and converted bytes differ in two ways, so one comparison tells which a file holds: the
// text lines A and B are joined with a space, and each remaining line ends in CR LF instead of LF.
constexpr const char* kPage = "<html>\n<body>\nA\nB\n";
constexpr const char* kConverted = "<html>\r\n<body>\r\nA B\r\n";

// Keeps the order of the failures, so tests can check the order in which files failed as well as
// the wording.
std::vector<std::string> FailureMessages(const TRunResult& result)
{
    std::vector<std::string> messages;
    for (const TCopyFailure& failure : result.Failures)
        messages.push_back(FailureMessage(failure));
    return messages;
}

// GoogleTest builds a new fixture for each test and each parameter, so folder, settings and
// observer start fresh and no run sees the files of another test.
class ConversionRunTest : public ::testing::Test {
protected:
    testing::TempFolder root;
    TEffectSettings settings;
    TScriptTexts scripts;
    TRunObserver observer;
    // Grows over all the runs of one test and is not cleared between them, so a check for
    // emptiness after a second run covers the first one too.
    std::vector<std::string> copyErrors;

    ConversionRunTest()
    {
        // Capturing this is sound because the observer and the list it fills are members of the
        // same fixture. Tests that set the other callbacks leave this one in place.
        observer.OnCopyError = [this](const std::string& message) { copyErrors.push_back(message); };
    }

    // The folders go on exactly as given, so empty, missing or oddly spelled ones reach the run
    // unchanged.
    TRunResult Run(const std::string& source, const std::string& dest)
    {
        return RunConversion(settings, source, dest, scripts, observer);
    }
    // root / name gives a string, as the run and its messages use, while root.Path() / name gives
    // a filesystem path for the fs calls.
    TRunResult Run() { return Run(root / "src", root / "dst"); }
};

TEST_F(ConversionRunTest, CopiesTheSourceAndConvertsThePagesItCopied)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/sub/b.html", kPage);
    // Holds the same bytes as the pages, html tag included, so only its name can keep it from
    // being converted.
    root.Write("src/style.css", kPage);

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesConverted, 2u);
    // A converted page counts as a copied file as well: two pages and the style sheet make 3.
    EXPECT_EQ(result.FilesCopied, 3u);
    EXPECT_EQ(result.FilesFailed, 0u);
    EXPECT_EQ(root.Read("dst/a.htm"), kConverted);
    EXPECT_EQ(root.Read("dst/sub/b.html"), kConverted);
    EXPECT_EQ(root.Read("dst/style.css"), kPage);
    EXPECT_EQ(root.Read("src/a.htm"), kPage);
}

TEST_F(ConversionRunTest, LeavesEveryPageItDidNotCopyByteForByte)
{
    root.Write("src/a.htm", kPage);
    root.Write("dst/earlier.htm", kPage);
    root.Write("dst/other-site/index.htm", kPage);

    // Three pages lie in the destination by the end of this run, yet the count is 1: what is
    // converted follows from what this run copied, not from what the folder holds.
    EXPECT_EQ(Run().PagesConverted, 1u);
    // A second run into the same folder converts its own copy once more, and
    // still nothing else.
    EXPECT_EQ(Run().PagesConverted, 1u);
    EXPECT_EQ(root.Read("dst/a.htm"), kConverted);
    EXPECT_EQ(root.Read("dst/earlier.htm"), kPage);
    EXPECT_EQ(root.Read("dst/other-site/index.htm"), kPage);
}

TEST_F(ConversionRunTest, CopiesFilesNamedLikePagesButWithoutAnHtmlTagByteForByte)
{
    // The length is given because the text holds a zero byte, at which a string built from the
    // bare literal would end. The mix of CR and LF would show a change to any line end.
    const std::string binary("\x1f\x8b\0\r\n\n\rgz", 9);
    root.Write("src/site.htm.gz", binary);
    // Has a page's name but no html tag, so it counts as copied and not as converted, and its LF
    // stays an LF.
    root.Write("src/notes.htm", "no tag here\nsecond line");

    const TRunResult result = Run();
    EXPECT_EQ(result.PagesConverted, 0u);
    EXPECT_EQ(result.FilesCopied, 2u);
    EXPECT_EQ(root.Read("dst/site.htm.gz"), binary);
    EXPECT_EQ(root.Read("dst/notes.htm"), "no tag here\nsecond line");
}

TEST_F(ConversionRunTest, LeavesTheSourcesOwnPagesAloneWhenTheDestinationLiesInsideIt)
{
    root.Write("src/a.htm", kPage);
    // Part of the source tree and of the destination at once. It must be neither copied into the
    // destination nor converted where it stands.
    root.Write("src/out/old.htm", kPage);

    const TRunResult result = Run(root / "src", root / "src/out");
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(root.Read("src/out/a.htm"), kConverted);
    EXPECT_EQ(root.Read("src/out/old.htm"), kPage);
    EXPECT_EQ(root.Read("src/a.htm"), kPage);
    // A copy that walked into its own destination would make this folder, and could go on nesting
    // out/out/out.
    EXPECT_FALSE(fs::exists(root.Path() / "src/out/out"));
}

// Source and Dest are relative to the test's folder, except that an empty one stays empty. PrintTo
// makes GoogleTest show the case by name instead of by its bytes.
struct RefusalCase {
    const char* Name;
    const char* Source;
    const char* Dest;
    TRunStop Stop;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.Name; }
};

class RunRefusal : public ConversionRunTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RunRefusal, TouchesNothing)
{
    root.Write("src/a.htm", kPage);
    // Joining an empty name to the root would give a path that is not empty, and the two
    // EmptyFolder cases would then test something else.
    const auto path = [this](const char* relative) { return *relative == '\0' ? std::string() : root / relative; };

    const TRunResult result = Run(path(GetParam().Source), path(GetParam().Dest));
    EXPECT_EQ(result.Stop, GetParam().Stop);
    // For these stops the message follows from the stop alone. Stops whose message names a folder,
    // such as DestInUse, have tests of their own.
    EXPECT_EQ(result.Message, RefusalMessage(GetParam().Stop));
    EXPECT_EQ(result.FilesCopied, 0u);
    EXPECT_EQ(root.Read("src/a.htm"), kPage);
    // Three of the cases name dst as the destination, so this shows that the refusal comes before
    // the folder is created.
    EXPECT_FALSE(fs::exists(root.Path() / "dst"));
}

// "src/" is the same folder as "src" in another spelling, and "." is the test's folder, which
// holds src. The reverse nesting, a destination inside the source, is allowed and is tested above.
INSTANTIATE_TEST_SUITE_P(Folders, RunRefusal,
    ::testing::Values(RefusalCase{"EmptyDest", "src", "", TRunStop::EmptyFolder},
        RefusalCase{"EmptySource", "", "dst", TRunStop::EmptyFolder},
        RefusalCase{"MissingSource", "missing", "dst", TRunStop::SourceNotFolder},
        RefusalCase{"SourceIsAFile", "src/a.htm", "dst", TRunStop::SourceNotFolder},
        RefusalCase{"SameFolder", "src", "src/", TRunStop::SameFolder},
        RefusalCase{"DestAboveSource", "src", ".", TRunStop::DestHoldsSource}),
    [](const ::testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.Name); });

TEST_F(ConversionRunTest, StopsBeforeCopyingWhenTheDestinationCannotBeCreated)
{
    root.Write("src/a.htm", kPage);
    // A plain file in the middle of the path makes creating the folder fail for root too, which a
    // folder without write permission would not.
    root.Write("file", "not a folder");

    const TRunResult result = Run(root / "src", root / "file/dst");
    EXPECT_EQ(result.Stop, TRunStop::DestNotCreated);
    EXPECT_THAT(result.Message, HasSubstr("Cannot create folder " + (root / "file/dst")));
    EXPECT_EQ(result.FilesCopied, 0u);
}

TEST_F(ConversionRunTest, RefusesADestinationThatAnotherRunHoldsAndNamesThatRunsFolder)
{
    root.Write("src/a.htm", kPage);
    // Held until the test ends, so it covers the whole run. The odd spelling "dst/." shows whose
    // path the message quotes: the holder's, not the "dst" this run was given.
    const TRunClaim otherRun(root / "dst/.");

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::DestInUse);
    EXPECT_EQ(result.Message, "Destination directory is in use by another conversion, into " + root / "dst/." + ".");
    EXPECT_FALSE(fs::exists(root.Path() / "dst/a.htm"));
}

// Locks that others take on the folders, as any user may on any folder it
// can read, are no conversion's.
TEST_F(ConversionRunTest, GoesOnWhateverLocksOtherProgramsHoldOnTheFolders)
{
    root.Write("src/a.htm", kPage);
    fs::create_directories(root.Path() / "dst");
    std::vector<TFileDescriptor> held;
    // Locks the destination and the folder above it. The descriptors stay in the vector through
    // the run because a flock lock goes when its descriptor is closed, and LOCK_NB makes a lock
    // that cannot be had fail the test instead of hanging it.
    for (const auto& [folder, kind] : {std::pair{root.Path(), LOCK_EX}, std::pair{root.Path() / "dst", LOCK_EX}}) {
        held.emplace_back(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_EQ(::flock(held.back().get(), kind | LOCK_NB), 0);
    }

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None) << result.Message;
    EXPECT_EQ(root.Read("dst/a.htm"), kConverted);
}

TEST_F(ConversionRunTest, CopiesLinksAsLinksAndNeverReadsOrConvertsThroughThem)
{
    // The one real page. The five links below have page names too, so a converted count of 1
    // proves that none of them was taken for a page.
    root.Write("src/home.htm", kPage);
    root.Write("outside/secret.htm", "<html>\n<body>\nsecret\n");
    fs::create_symlink("home.htm", root.Path() / "src/index.htm");
    fs::create_symlink(root.Path() / "outside/secret.htm", root.Path() / "src/abs_out.htm");
    fs::create_symlink("../outside/secret.htm", root.Path() / "src/rel_out.htm");
    fs::create_symlink("missing.htm", root.Path() / "src/dangling.htm");
    // Points back at the folder that holds it, so a copy that followed it would find folder.htm
    // inside folder.htm without end.
    fs::create_directory_symlink(root.Path() / "src", root.Path() / "src/folder.htm");
    // A page of the user's own where the source has a link: the link replaces it.
    root.Write("dst/index.htm", "the user's old page");

    // The second run is what the user does after a killed one.
    for (int run = 0; run < 2; ++run) {
        const TRunResult result = Run();
        EXPECT_EQ(result.Stop, TRunStop::None);
        EXPECT_EQ(result.PagesConverted, 1u);
        EXPECT_THAT(copyErrors, IsEmpty());
        EXPECT_EQ(root.Read("dst/home.htm"), kConverted);
        for (const char* link : {"index.htm", "abs_out.htm", "rel_out.htm", "dangling.htm", "folder.htm"}) {
            EXPECT_TRUE(fs::is_symlink(root.Path() / "dst" / link)) << link;
            // Compares the stored target, not the file it leads to: relative targets stay
            // relative, and the dangling link is copied like the others.
            EXPECT_EQ(fs::read_symlink(root.Path() / "dst" / link), fs::read_symlink(root.Path() / "src" / link))
                << link;
        }
    }
    EXPECT_EQ(root.Read("outside/secret.htm"), "<html>\n<body>\nsecret\n");
}

TEST_F(ConversionRunTest, ACancelledCopyConvertsNothing)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/b.htm", kPage);
    // Returning false cancels. The call with 0 files done goes on and the one with 1 stops, so the
    // copy ends after a.htm and before b.htm.
    observer.OnCopyProgress = [](const std::string&, std::size_t done, std::size_t) { return done < 1; };
    bool walked = false;
    // Assigns and returns true in one go: it would let the conversion continue, but records that
    // it began at all.
    observer.OnPage = [&walked](const std::string&, std::size_t, std::size_t) { return walked = true; };

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::CopyCancelled);
    EXPECT_TRUE(result.Cancelled());
    // Zero although a.htm was passed: the copy leaves a page to the conversion, and the page
    // counts as copied only once it is written.
    EXPECT_EQ(result.FilesCopied, 0u);
    EXPECT_EQ(result.PagesConverted, 0u);
    // Neither page is written: the one the copy held back for the
    // conversion, nor the one it never came to.
    EXPECT_EQ(result.PagesFound, 2u);
    EXPECT_EQ(result.PagesNotWritten, 2u);
    EXPECT_FALSE(walked);
    EXPECT_FALSE(fs::exists(root.Path() / "dst/a.htm"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/b.htm"));
}

TEST_F(ConversionRunTest, ACancelledWalkKeepsThePagesBeforeAndWritesNoneOfTheRest)
{
    for (const char* page : {"src/a.htm", "src/b.htm", "src/c.htm"})
        root.Write(page, kPage);
    std::vector<std::pair<std::size_t, std::size_t>> counts;
    // The call with 0 done goes on and the one with 1 stops. That gives the reports {0, 3} and {1,
    // 3}, one converted page, and 3 - 1 = 2 pages not written.
    observer.OnPage = [&counts](const std::string&, std::size_t done, std::size_t total) {
        counts.emplace_back(done, total);
        return done < 1;
    };

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::WalkCancelled);
    EXPECT_EQ(result.PagesConverted, 1u);
    EXPECT_EQ(result.PagesFound, 3u);
    EXPECT_EQ(result.PagesNotWritten, 2u);
    EXPECT_THAT(counts, ElementsAre(std::pair<std::size_t, std::size_t>{0, 3}, std::pair<std::size_t, std::size_t>{1, 3}));
    EXPECT_EQ(root.Read("dst/a.htm"), kConverted);
    // After a cancel the remaining pages are absent, unlike after a failed page, where they are
    // left in the destination as plain copies.
    EXPECT_FALSE(fs::exists(root.Path() / "dst/b.htm"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/c.htm"));
}

struct FailedFile {
    const char* Path; ///< below the test's folder
    bool Writing;
};

// Prepare changes the tree after the source is written. Failures may stand in any order, but there
// must be at least one, since the test looks at the first failure and the first reported error.
struct CopyFailureCase {
    const char* name;
    void (*Prepare)(const testing::TempFolder& root);
    std::vector<FailedFile> Failures;
    std::size_t PagesConverted;
    /// A folder that is not made, or read-only, is not walked.
    std::size_t PagesFound;
};

class RunCopyFailure : public ConversionRunTest, public ::testing::WithParamInterface<CopyFailureCase> {};

TEST_P(RunCopyFailure, GoesOnAndNamesEachFileOnTheSideThatFailedWithTheReason)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/pic.gif", "GIF89a");
    root.Write("src/sub/b.htm", kPage);
    // Comes after the three files are written, because a case may change the modes of source
    // files, which have to exist by then.
    GetParam().Prepare(root);
    const testing::TPermissionsHold permissions;

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesFound, GetParam().PagesFound);
    EXPECT_EQ(result.PagesConverted, GetParam().PagesConverted);
    EXPECT_EQ(result.FilesFailed, GetParam().Failures.size());
    std::vector<std::string> failed;
    for (const TCopyFailure& failure : result.Failures) {
        // Gives texts such as "dst/sub/b.htm written", relative to the test's folder, so that the
        // constant tables can name them although the folder differs from run to run.
        failed.push_back(fs::relative(failure.Path, root.Path()).string() + (failure.Writing ? " written" : " read"));
        EXPECT_TRUE(failure.Reason) << failure.Path;
    }
    std::vector<std::string> expected;
    for (const FailedFile& file : GetParam().Failures)
        expected.push_back(std::string(file.Path) + (file.Writing ? " written" : " read"));
    EXPECT_THAT(failed, ::testing::UnorderedElementsAreArray(expected));
    // The observer hears of each failure once, in the words of FailureMessage, so its list and the
    // result's have the same length.
    EXPECT_EQ(copyErrors.size(), expected.size());
    EXPECT_THAT(copyErrors, ::testing::Contains(FailureMessage(result.Failures.front())));
    EXPECT_THAT(copyErrors.front(), ::testing::EndsWith(": Permission denied"));
}

INSTANTIATE_TEST_SUITE_P(Files, RunCopyFailure,
    ::testing::Values(CopyFailureCase{"UnreadableSourceFiles",
                          [](const testing::TempFolder& root) {
                              // Both pages are found, but b.htm cannot be read: 2 found, 1
                              // converted, and two failures on the source side.
                              fs::permissions(root.Path() / "src/pic.gif", fs::perms::none);
                              fs::permissions(root.Path() / "src/sub/b.htm", fs::perms::none);
                          },
                          {{"src/pic.gif", false}, {"src/sub/b.htm", false}}, 1, 2},
        CopyFailureCase{"UnwritableDestination",
            [](const testing::TempFolder& root) {
                fs::create_directories(root.Path() / "dst");
                // The folder can still be listed and entered, but nothing can be created in it.
                // dst/sub fails as a folder and b.htm fails again as a file, so three source files
                // give four failures. b.htm is not among the pages found, since its folder is
                // never made.
                fs::permissions(root.Path() / "dst", fs::perms::owner_read | fs::perms::owner_exec);
            },
            {{"dst/a.htm", true}, {"dst/pic.gif", true}, {"dst/sub", true}, {"dst/sub/b.htm", true}}, 0, 1},
        CopyFailureCase{"UnwritablePages",
            [](const testing::TempFolder& root) {
                fs::create_directories(root.Path() / "dst/sub");
                // Only the subfolder is closed, so a.htm is found and converted as usual and b.htm
                // is the single failure.
                fs::permissions(root.Path() / "dst/sub", fs::perms::owner_read | fs::perms::owner_exec);
            },
            {{"dst/sub/b.htm", true}}, 1, 1}),
    testing::CaseName);

TEST_F(ConversionRunTest, APageThatCannotBeWrittenStopsTheRunAndIsNamedWithTheReason)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/b.htm", kPage);
    root.Write("src/c.htm", kPage);
    // Nothing can replace a folder of the page's name.
    fs::create_directories(root.Path() / "dst/b.htm/inside");

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::PageFailed);
    EXPECT_EQ(result.Message, "Cannot create file " + (root / "dst/b.htm") + ": Is a directory");
    EXPECT_EQ(result.FailedPage, root / "dst/b.htm");
    // a.htm is converted, b.htm stops the run and c.htm stays a plain copy: one page each.
    EXPECT_EQ(result.PagesConverted, 1u);
    // The failed page is named by the stop, not copied again.
    EXPECT_EQ(result.PagesLeftAsCopied, 1u);
    // A page that fails with this stop does not cost the user the pages after it: they are still
    // delivered, with the source's bytes.
    EXPECT_EQ(root.Read("dst/c.htm"), kPage);
}

TEST_F(ConversionRunTest, ConvertsAReadOnlyPageAndKeepsItsMode)
{
    root.Write("src/a.htm", kPage);
    // Nobody may write the page, so the run has to finish the content without depending on write
    // permission on the file, and still end with mode 0444.
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(root.Path() / "src/a.htm", readOnly);

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesConverted, 1u);
    EXPECT_EQ(root.Read("dst/a.htm"), kConverted);
    EXPECT_EQ(fs::status(root.Path() / "dst/a.htm").permissions(), readOnly);
}

// Root converting a folder that a user owns must not hand out root's rights.
TEST_F(ConversionRunTest, NeverCopiesTheSetUserGroupOrStickyBits)
{
    for (const char* file : {"src/a.htm", "src/tool", "src/sub/b.htm"})
        root.Write(file, kPage);
    const auto special = fs::perms::set_uid | fs::perms::set_gid | fs::perms::sticky_bit;
    // Mode 0750, expected exactly at the destination. The source files carry the three special
    // bits on top of it.
    const auto plain = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
    for (const char* file : {"src/a.htm", "src/tool", "src/sub/b.htm"})
        fs::permissions(root.Path() / file, plain | special);
    // A system may refuse or drop these bits. If none had stuck to the source file, the check on
    // the copies would prove nothing.
    ASSERT_NE(fs::status(root.Path() / "src/tool").permissions() & special, fs::perms::none);

    EXPECT_EQ(Run().Stop, TRunStop::None);
    for (const char* file : {"dst/a.htm", "dst/tool", "dst/sub/b.htm"})
        EXPECT_EQ(fs::status(root.Path() / file).permissions(), plain) << file;
}

TEST_F(ConversionRunTest, APageLargerThanARunConvertsIsCopiedAsItIsAndThePagesAfterItAreConverted)
{
    root.Write("src/a.htm", kPage);
    // One byte over the limit, the smallest size that is too large. Growing the file keeps the
    // page text at its start, so it still has an html tag and is passed over for its size alone.
    fs::resize_file(root.Path() / "src/a.htm", kLargestPage + 1);
    root.Write("src/b.htm", kPage);

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_THAT(
        result.PagesLeftUnconverted, ElementsAre(root / "dst/a.htm" + " is larger than 256 MB: copied unconverted"));
    EXPECT_EQ(result.PagesConverted, 1u);
    // The page that is too large still counts as found and as copied. Only the converted count
    // leaves it out.
    EXPECT_EQ(result.PagesFound, 2u);
    EXPECT_EQ(result.FilesCopied, 2u);
    EXPECT_EQ(fs::file_size(root.Path() / "dst/a.htm"), kLargestPage + 1);
    EXPECT_EQ(root.Read("dst/b.htm"), kConverted);
}

// Another user moves a folder of theirs out of the destination while its
// pages are being written, and puts a new folder of the name in its place.
struct MovedFolderCase {
    const char* name;
    /// Lets others than the run's user rename what the destination holds.
    void (*giveAway)(const fs::path& dest);
    bool needsRoot = false;

    friend void PrintTo(const MovedFolderCase& c, std::ostream* out) { *out << c.name; }
};

const MovedFolderCase kMovedFolders[] = {
    {"DestinationOpenToEveryone", [](const fs::path& dest) { fs::permissions(dest, fs::perms::all); }},
    {"DestinationOfAnotherUser",
        [](const fs::path& dest) {
            // The destination and the folder inside it both change hands, so the other user could
            // rename the inner one. ASSERT_EQ needs a function that returns void, as giveAway
            // does, and a failure leaves only this function, not the test.
            for (const fs::path& folder : {dest, dest / "theirs"})
                ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        },
        true},
};

class MovedFolderRun : public ConversionRunTest, public ::testing::WithParamInterface<MovedFolderCase> {};

TEST_P(MovedFolderRun, WritesNothingOutsideTheDestinationAndFailsEachPageOfTheFolder)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    constexpr int kPages = 6;
    root.Write("src/a.htm", kPage);
    for (int page = 0; page < kPages; ++page)
        root.Write("src/theirs/p" + std::to_string(page) + ".htm", kPage);
    root.Write("src/z/after.htm", kPage);
    fs::create_directories(root.Path() / "dst/theirs");
    GetParam().giveAway(root.Path() / "dst");
    // A page is reported before it is written, so the swap hits the moment when the run has begun
    // with the folder but has written none of its pages. The path then leads to a new, empty
    // folder.
    observer.OnPage = [this](const std::string& page, std::size_t, std::size_t) {
        if (page == root / "dst/theirs/p0.htm") {
            fs::rename(root.Path() / "dst/theirs", root.Path() / "elsewhere");
            fs::create_directory(root.Path() / "dst/theirs");
        }
        return true;
    };

    const TRunResult result = Run();
    // A handle on the folder opened before the rename would still lead here, so a run that trusted
    // such a handle would leave its pages in this place.
    EXPECT_TRUE(fs::is_empty(root.Path() / "elsewhere")) << "nothing written outside the destination";
    EXPECT_TRUE(fs::is_empty(root.Path() / "dst/theirs"));
    std::vector<std::string> expected;
    // All six pages fail, p0 included, in the order of the walk. The failures do not stop the run:
    // of 8 pages 6 fail, and a.htm and z/after.htm are converted.
    for (int page = 0; page < kPages; ++page)
        expected.push_back(
            "Cannot write " + root / ("dst/theirs/p" + std::to_string(page) + ".htm") + ": No such file or directory");
    EXPECT_THAT(FailureMessages(result), ::testing::ElementsAreArray(expected));
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesConverted, 2u) << "the pages of the other folders";
    EXPECT_EQ(root.Read("dst/z/after.htm"), kConverted);
}

INSTANTIATE_TEST_SUITE_P(Owners, MovedFolderRun, ::testing::ValuesIn(kMovedFolders), testing::CaseName);

// Enough pages that the workers run ahead of the page that stops the run.
class ManyPagesRun : public ConversionRunTest {
protected:
    // Has to be even, as InWalkOrder splits the pages into two equal halves, and at most 100, as
    // the two-digit names then sort in the order of their numbers.
    static constexpr int kPages = 40;
    std::vector<std::string> reported;
    // Filled without a lock, together with the reported pages. That relies on the reports coming
    // from the calling thread, which the first test of this fixture checks.
    std::vector<std::thread::id> reporters;

    ManyPagesRun()
    {
        for (int page = 0; page < kPages; ++page)
            root.Write(Page(page), kPage);
    }

    // Page 7 is "src/odd/p07.htm" and page 14 is "src/even/p14.htm".
    static std::string Page(int page)
    {
        char name[32];
        std::snprintf(name, sizeof name, "src/%s/p%02d.htm", page % 2 == 0 ? "even" : "odd", page);
        return name;
    }

    // Drops the three letters of "src" and puts "dst" in front: page 7 becomes "dst/odd/p07.htm".
    static std::string Dest(int page) { return "dst" + Page(page).substr(3); }

    // Pages in the walk's order: the even folder's, then the odd one's.
    static int InWalkOrder(int position) { return position < kPages / 2 ? 2 * position : 2 * (position - kPages / 2) + 1; }

    // Takes a plain function pointer, so only lambdas without captures fit. A page is noted before
    // goOn is asked, which puts the page that cancels the run on the list too.
    void Report(bool (*goOn)(std::size_t done))
    {
        observer.OnPage = [this, goOn](const std::string& page, std::size_t done, std::size_t) {
            reported.push_back(fs::relative(page, root.Path()).string());
            reporters.push_back(std::this_thread::get_id());
            return goOn(done);
        };
    }
};

TEST_F(ManyPagesRun, ReportsEveryPageInWalkOrderOnTheCallingThread)
{
    Report([](std::size_t) { return true; });
    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesConverted, std::size_t{kPages});
    EXPECT_EQ(result.FilesCopied, std::size_t{kPages});
    // An ASSERT, because the loop below indexes both lists by position and would read past the end
    // of shorter ones.
    ASSERT_EQ(reported.size(), std::size_t{kPages});
    for (int position = 0; position < kPages; ++position) {
        EXPECT_EQ(reported[position], Dest(InWalkOrder(position)));
        EXPECT_EQ(reporters[position], std::this_thread::get_id());
        EXPECT_EQ(root.Read(Dest(position)), kConverted);
    }
}

TEST_F(ManyPagesRun, LeavesEveryPageAfterTheOneThatFailsAsCopiedAsOneWorkerWould)
{
    // Position 7 is page 14, "dst/even/p14.htm". A folder of that name blocks the page, and
    // exactly the seven pages at positions 0 to 6 come before it.
    const int failing = InWalkOrder(7);
    fs::create_directories(root.Path() / Dest(failing));

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::PageFailed);
    EXPECT_EQ(result.FailedPage, root / Dest(failing));
    EXPECT_EQ(result.PagesConverted, 7u);
    // Converted pages and pages left as plain copies both count. Only the failing one is missing,
    // which leaves 39.
    EXPECT_EQ(result.FilesCopied, std::size_t{kPages - 1});
    EXPECT_THAT(copyErrors, IsEmpty());
    for (int position = 0; position < kPages; ++position) {
        if (position != 7) {
            // Workers may already be busy with later pages when the failure shows. None of that
            // work may remain: from position 8 on the files hold the source's bytes.
            EXPECT_EQ(root.Read(Dest(InWalkOrder(position))), position < 7 ? kConverted : kPage) << position;
        }
    }
    EXPECT_TRUE(fs::is_directory(root.Path() / Dest(failing)));
}

TEST_F(ManyPagesRun, ACancelConvertsExactlyThePagesReportedBeforeItAndWritesNoOther)
{
    // Called with 0 to 5 done, and the sixth call says no. That makes 6 reports, 5 converted pages
    // and 40 - 5 = 35 not written.
    Report([](std::size_t done) { return done < 5; });
    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::WalkCancelled);
    EXPECT_EQ(result.PagesConverted, 5u);
    EXPECT_EQ(result.PagesNotWritten, std::size_t{kPages - 5});
    EXPECT_EQ(result.FilesCopied, 5u);
    EXPECT_EQ(reported.size(), 6u);
    for (int position = 0; position < kPages; ++position) {
        const std::string page = Dest(InWalkOrder(position));
        if (position < 5)
            EXPECT_EQ(root.Read(page), kConverted) << position;
        else
            EXPECT_FALSE(fs::exists(root.Path() / page)) << position;
    }
}

TEST_F(ManyPagesRun, ConvertsEveryPageWithinALowLimitOfOpenFiles)
{
    TRunResult result;
    {
        // The limit lies between what one page needs and what all would need together: 40 pages
        // with two open files each would take 80. The block ends before the checks, so the limit
        // covers only the run.
        const testing::ScopedLimit low(RLIMIT_NOFILE, 48);
        ASSERT_TRUE(low.IsSet());
        result = Run();
    }

    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesConverted, std::size_t{kPages});
    EXPECT_THAT(copyErrors, IsEmpty());
}

TEST_F(ManyPagesRun, CountsOnlyFinishedPagesAsDone)
{
    std::vector<std::string> unfinished;
    observer.OnPage = [this, &unfinished](const std::string& page, std::size_t done, std::size_t) {
        // The pages before are on the disk, converted; the page at hand is not yet.
        for (std::size_t position = 0; position < done; ++position) {
            const std::string before = Dest(InWalkOrder(static_cast<int>(position)));
            if (!fs::exists(root.Path() / before) || root.Read(before) != kConverted)
                unfinished.push_back(before);
        }
        // A page appears under its name only when finished, so nothing may stand there yet when it
        // is reported.
        if (fs::exists(page))
            unfinished.push_back(page);
        return true;
    };
    EXPECT_EQ(Run().PagesConverted, std::size_t{kPages});
    EXPECT_THAT(unfinished, IsEmpty());
}

// Someone who can write into the destination swaps a folder of it for a link
// in the middle of the copy: nothing may land where the link leads, neither
// the files copied after it nor the page written after the copy.
TEST_F(ConversionRunTest, WritesNothingOutsideTheDestinationWhenAFolderIsSwappedForALink)
{
    root.Write("src/sub/a.bin", "a");
    root.Write("src/sub/b.bin", "b");
    root.Write("src/sub/page.htm", kPage);
    fs::create_directories(root.Path() / "outside");
    observer.OnCopyProgress = [&](const std::string& file, std::size_t, std::size_t) {
        // The link check lets the swap happen once, even if the file is reported again. By then
        // a.bin is in the folder that gets moved away, while b.bin and the page are still to come.
        if (file.ends_with("b.bin") && !fs::is_symlink(root.Path() / "dst/sub")) {
            fs::rename(root.Path() / "dst/sub", root.Path() / "dst/sub-before");
            fs::create_directory_symlink(root.Path() / "outside", root.Path() / "dst/sub");
        }
        return true;
    };

    const TRunResult result = Run();
    EXPECT_TRUE(fs::is_empty(root.Path() / "outside"));
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesConverted, 0u);
    // b.bin fails during the copy and the page afterwards, in the conversion, which gives this
    // order. Each write has to notice the link for itself.
    EXPECT_THAT(FailureMessages(result),
        ElementsAre("Cannot write " + (root / "dst/sub/b.bin") + ": a symbolic link stands in its way",
            "Cannot write " + (root / "dst/sub/page.htm") + ": a symbolic link stands in its way"));
}

// The same on the source's side, after the copy has listed the folder: its
// pages fail each as unreadable and nothing is read where the link leads.
TEST_F(ConversionRunTest, ReadsNoPageThroughASourceFolderSwappedForALink)
{
    root.Write("src/sub/a.htm", kPage);
    root.Write("src/sub/b.htm", kPage);
    // Sorts after sub, so the copy has gone through that folder by the time this file is reported
    // and the swap takes place.
    root.Write("src/z.bin", "z");
    // The same names as in the source folder, with an html tag, so a run that followed the link
    // would find pages to convert and would write them.
    root.Write("outside/a.htm", "<html>outside");
    root.Write("outside/b.htm", "<html>outside");
    observer.OnCopyProgress = [&](const std::string& file, std::size_t, std::size_t) {
        if (file.ends_with("z.bin")) {
            fs::rename(root.Path() / "src/sub", root.Path() / "src/sub-before");
            fs::create_directory_symlink(root.Path() / "outside", root.Path() / "src/sub");
        }
        return true;
    };

    const TRunResult result = Run();
    EXPECT_EQ(result.PagesConverted, 0u);
    EXPECT_THAT(FailureMessages(result),
        ElementsAre("Cannot read " + (root / "src/sub/a.htm") + ": a symbolic link stands in its way",
            "Cannot read " + (root / "src/sub/b.htm") + ": a symbolic link stands in its way"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/sub/a.htm"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/sub/b.htm"));
}

TEST_F(ConversionRunTest, RemovesTheTemporaryFilesAKilledRunLeftWhereItWritesAndNothingElse)
{
    root.Write("src/sub/a.htm", kPage);
    // The exact form of a leftover name: the prefix and sixteen lowercase hex digits. The second
    // one lies in dst/sub, a folder the run writes into because the source has a sub.
    root.Write("dst/.quillory-partial-0123456789abcdef", "left by a killed run");
    root.Write("dst/sub/.quillory-partial-fedcba9876543210", "left by a killed run");
    // The user's own, among them names that an earlier, looser rule took for ours.
    const std::vector<std::string> usersOwn{".quillory-Notes1", ".quillory-backup", ".quillory-a1B2c3",
        ".quillory-partial-0123456789ABCDEF", ".quillory-partial-0123456789abcde",
        ".quillory-partial-0123456789abcdef0", ".quillory-partial-0123456789abcdeg",
        "quillory-partial-0123456789abcdef"};
    for (const auto& name : usersOwn)
        root.Write("dst/sub/" + name, "the user's own");

    EXPECT_EQ(Run().Stop, TRunStop::None);
    EXPECT_FALSE(fs::exists(root.Path() / "dst/.quillory-partial-0123456789abcdef"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/sub/.quillory-partial-fedcba9876543210"));
    for (const auto& name : usersOwn)
        EXPECT_EQ(root.Read("dst/sub/" + name), "the user's own") << name;
}

// Runs into folders of which one holds the other would write into each
// other's trees and remove each other's temporary files.
struct NestedRun {
    const char* Held;
    const char* RunInto;
    bool Refused;
    bool Existed; ///< whether RunInto stands already when the run starts
};

class NestedRunTest : public ConversionRunTest, public ::testing::WithParamInterface<NestedRun> {};

TEST_P(NestedRunTest, IsRefusedOnlyWhenOneFolderHoldsTheOtherAndThenCreatesNothing)
{
    root.Write("src/a.htm", kPage);
    // The test makes neither folder itself. Where the table says that RunInto exists, as with d
    // when d/sub is held, it stands because of this claim.
    const TRunClaim otherRun(root / GetParam().Held);

    const TRunResult result = Run(root / "src", root / GetParam().RunInto);
    EXPECT_EQ(result.Stop, GetParam().Refused ? TRunStop::DestInUse : TRunStop::None);
    EXPECT_EQ(fs::exists(root.Path() / GetParam().RunInto / "a.htm"), !GetParam().Refused);
    // Only a folder that was not there before can show that a refused run created nothing.
    if (GetParam().Refused && !GetParam().Existed) {
        EXPECT_FALSE(fs::exists(root.Path() / GetParam().RunInto));
    }
}

// Refused in both directions and at any depth shown, one level or two. d/a and d/ab share their
// first letters but neither holds the other, so comparing the paths as plain text would wrongly
// refuse that pair.
INSTANTIATE_TEST_SUITE_P(Folders, NestedRunTest,
    ::testing::Values(NestedRun{"d", "d/sub/new", true, false}, NestedRun{"d/sub", "d", true, true},
        NestedRun{"d/sub", "d/sub/deeper", true, false}, NestedRun{"d/deeper/deepest", "d", true, true},
        NestedRun{"d/a", "d/b", false, false}, NestedRun{"d/a", "d/ab", false, false}));

TEST_F(ConversionRunTest, StopsAtAFullDiskWithTheSystemsReasonAndATrueCount)
{
    testing::SmallDisk disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no right to mount a small disk here";
    root.Write("src/a.htm", kPage);
    // 200 KB cannot fit on a disk of 64 KB, so this file fills it whatever else is stored there.
    root.Write("src/b.gif", std::string(200 * 1024, 'x'));
    root.Write("src/c.htm", kPage);
    root.Write("src/d.txt", "d");

    const TRunResult result = Run(root / "src", disk / "dst");
    EXPECT_EQ(result.Stop, TRunStop::DestFull);
    // The files go in order: a.htm is held back for the conversion, b.gif fails, and c.htm and
    // d.txt are not reached. c.htm is counted among the pages not written, which leaves d.txt as
    // the 1 here.
    EXPECT_EQ(result.FilesNotReached, 1u);
    EXPECT_EQ(result.FilesCopied, 0u);
    EXPECT_THAT(copyErrors, ElementsAre("Cannot write " + (disk / "dst/b.gif") + ": No space left on device"));
    ASSERT_EQ(result.Failures.size(), 1u);
    EXPECT_EQ(result.Failures[0].Path, disk / "dst/b.gif");
    EXPECT_TRUE(result.Failures[0].Writing);
    EXPECT_EQ(result.PagesConverted, 0u);
    // Both pages of the site, neither tried on the full disk.
    EXPECT_EQ(result.PagesFound, 2u);
    EXPECT_EQ(result.PagesNotWritten, 2u);
    // The part of b.gif that did fit has been removed again, and no temporary file is left.
    EXPECT_TRUE(fs::is_empty(disk / "dst"));
}

// The run's shared style sheet and script with every page of today's
// target linking to them, and a source file of one's name that is not ours.
class SharedAssetsRun : public ConversionRunTest {
protected:
    SharedAssetsRun()
    {
        settings.Target = TOutputTarget::otCurrent;
        // LinksOn calls for the style sheet and AnimationOn for the script, so tests can switch
        // either file off by clearing its setting.
        settings.SharedAssets = settings.LinksOn = settings.AnimationOn = settings.AniHeadings = true;
        settings.LinkColor = "Red";
        settings.Animation = "flyLeft";
        scripts.CurrentScript = {"// script"};
        root.Write("src/a.htm", kPage);
        // Two folders down, so its links to files at the root of the destination have to climb
        // with "../../".
        root.Write("src/sub/deeper/b.htm", kPage);
    }

    // Worked out anew from the settings at each call, so it follows a test that changes them. With
    // both files on, the style sheet comes first and the script second.
    std::vector<TSharedAsset> Assets() const { return SharedAssets(settings, scripts); }

    // Names only what lies directly in dst, in whatever order the system lists it, so callers
    // compare without regard to order.
    std::vector<std::string> RootFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root.Path() / "dst"))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(SharedAssetsRun, WritesTheStyleSheetAndScriptOnceAtTheRootForEveryPageToLink)
{
    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.FilesFailed, 0u);
    const std::vector<TSharedAsset> assets = Assets();
    // Stops the test here, as the lines below use both entries by index.
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_THAT(RootFiles(), ::testing::UnorderedElementsAre("a.htm", "sub", assets[0].Name, assets[1].Name));
    for (const TSharedAsset& asset : assets)
        EXPECT_EQ(root.Read("dst/" + asset.Name), asset.Text);
    EXPECT_THAT(root.Read("dst/a.htm"), HasSubstr(R"(href=")" + assets[0].Name + R"(")"));
    EXPECT_THAT(root.Read("dst/sub/deeper/b.htm"), HasSubstr(R"(src="../../)" + assets[1].Name + R"(")"));
}

TEST_F(SharedAssetsRun, WritesOnlyTheStyleSheetForHoverAndNothingWithoutEffects)
{
    settings.AnimationOn = false;
    Run();
    EXPECT_THAT(RootFiles(), ::testing::UnorderedElementsAre("a.htm", "sub", Assets()[0].Name));
    // The first run's style sheet would otherwise still be lying there and fail the last check.
    fs::remove_all(root.Path() / "dst");
    settings.LinksOn = false;
    Run();
    EXPECT_THAT(RootFiles(), ::testing::UnorderedElementsAre("a.htm", "sub"));
}

// What may stand at the shared style sheet's name in the destination before
// a run: made by @p plant from the sheet's path and text.
struct ForeignAssetCase {
    const char* name;
    // Gets the full path inside dst and the sheet's exact text, so a case can plant a perfect copy
    // as easily as something else.
    void (*plant)(const fs::path& path, const std::string& text);
    /// Whether the run puts its own file there: only over a plain copy.
    bool replaced;
    bool needsRoot = false;

    friend void PrintTo(const ForeignAssetCase& c, std::ostream* out) { *out << c.name; }
};

void PlantFile(const fs::path& path, const std::string& text, fs::perms perms)
{
    std::ofstream(path, std::ios::binary) << text;
    // Set explicitly, because the mode of a newly created file depends on the umask of the
    // process.
    fs::permissions(path, perms);
}

const ForeignAssetCase kForeignAssets[] = {
    {"ACopyOpenToEveryone", [](const fs::path& p, const std::string& t) { PlantFile(p, t, fs::perms::all); }, true},
    {"ACopyOfAnotherUser",
        [](const fs::path& p, const std::string& t) {
            PlantFile(p, t, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
            ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
        },
        true, true},
    {"OtherBytes", [](const fs::path& p, const std::string&) { PlantFile(p, "/* the user's own */", fs::perms::all); },
        false},
    {"ALinkToACopy",
        [](const fs::path& p, const std::string& t) {
            // The path is dst/name, so two steps up is the test's folder. The link in dst reaches
            // the copy by "../copy.css". The bytes behind it match the sheet, and still a link is
            // not replaced.
            PlantFile(p.parent_path().parent_path() / "copy.css", t, fs::perms::owner_all);
            fs::create_symlink("../copy.css", p);
        },
        false},
    {"AFolder", [](const fs::path& p, const std::string&) { fs::create_directory(p); }, false},
    {"AFifo", [](const fs::path& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, false},
    {"ASocket",
        [](const fs::path& p, const std::string&) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // Strictly less, because strcpy also writes the closing zero byte into the fixed
            // array.
            ASSERT_LT(p.string().size(), sizeof address.sun_path);
            std::strcpy(address.sun_path, p.c_str());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            // Binding creates the socket file, which stays after the descriptor is closed.
            ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
        },
        false},
};

class ForeignAssetRun : public SharedAssetsRun, public ::testing::WithParamInterface<ForeignAssetCase> {};

TEST_P(ForeignAssetRun, PagesLinkOnlyAFileTheRunWroteItselfAndOtherwiseCarryTheirOwn)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const TSharedAsset sheet = Assets()[0];
    const fs::path path = root.Path() / "dst" / sheet.Name;
    fs::create_directories(path.parent_path());
    GetParam().plant(path, sheet.Text);
    struct stat planted {};
    // lstat looks at the link itself and not at its target. It also catches a plant that made
    // nothing, since an ASSERT inside plant leaves only that function.
    ASSERT_EQ(::lstat(path.c_str(), &planted), 0);

    const TRunResult result = Run();
    struct stat standing {};
    ASSERT_EQ(::lstat(path.c_str(), &standing), 0);
    const std::string page = root.Read("dst/sub/deeper/b.htm");
    if (GetParam().replaced) {
        EXPECT_THAT(FailureMessages(result), IsEmpty());
        // Another inode means that a new file took the place of the planted one, instead of the
        // old one being written over and keeping its owner and mode.
        EXPECT_NE(standing.st_ino, planted.st_ino);
        EXPECT_EQ(standing.st_uid, ::geteuid());
        // The mode is the run's own choice: the copy open to everyone had 0777 before.
        EXPECT_EQ(standing.st_mode & 07777, 0644u);
        EXPECT_EQ(root.Read("dst/" + sheet.Name), sheet.Text);
        EXPECT_THAT(page, HasSubstr("href=\"../../" + sheet.Name + "\""));
    } else {
        ASSERT_EQ(result.Failures.size(), 1u);
        EXPECT_EQ(result.Failures[0].Path, root / ("dst/" + sheet.Name));
        EXPECT_EQ(result.Failures[0].Reason, std::errc::file_exists);
        EXPECT_EQ(standing.st_ino, planted.st_ino) << "left as it was";
        EXPECT_EQ(standing.st_mode, planted.st_mode);
        // With no file of its own to link, the page must not mention the name at all and carries
        // the styles within itself instead.
        EXPECT_THAT(page, Not(HasSubstr(sheet.Name)));
        EXPECT_THAT(page, HasSubstr("<style data-quillory"));
    }
    // Holds in both branches: a sheet that cannot be written costs no page its conversion.
    EXPECT_EQ(result.PagesConverted, 2u);
}

INSTANTIATE_TEST_SUITE_P(Standing, ForeignAssetRun, ::testing::ValuesIn(kForeignAssets), testing::CaseName);

// Another process keeps putting files at the name while runs write it, a
// copy of the sheet or other bytes, and never replaces what stands there.
TEST_F(SharedAssetsRun, PagesNeverLinkAFileThatAppearedAtTheNameDuringTheRun)
{
    const TSharedAsset sheet = Assets()[0];
    // The outcome depends on timing, so the race is run 40 times, each in a new folder where the
    // name is free at the start.
    for (int round = 0; round < 40; ++round) {
        const fs::path dest = root.Path() / ("dst" + std::to_string(round));
        fs::create_directories(dest);
        const fs::path path = dest / sheet.Name;
        std::atomic<bool> done{false};
        // Filled by the other thread without a lock and read only after join, which makes that
        // safe.
        std::vector<ino_t> theirs;
        std::thread other([&] {
            // Counts attempts and not files, since a failed open also passes through the
            // increment. Which of the two texts gets written depends on how many attempts came
            // before.
            for (int made = 0; !done; ++made) {
                // O_EXCL makes the open fail when anything stands at the name, so this thread
                // fills a gap but does not overwrite the run's file.
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (fd < 0)
                    continue;
                const std::string text = made % 2 == 0 ? sheet.Text : "/* theirs */";
                EXPECT_EQ(::write(fd, text.data(), text.size()), std::ssize(text));
                struct stat st {};
                ::fstat(fd, &st);
                // Taken from the open descriptor, so it is the inode of the file made here even if
                // the name has passed to another file since.
                theirs.push_back(st.st_ino);
                ::close(fd);
            }
        });
        const TRunResult result = Run(root / "src", dest);
        done = true;
        other.join();

        struct stat standing {};
        ASSERT_EQ(::lstat(path.c_str(), &standing), 0);
        // Either side may win the name, so both outcomes pass. What must hold is the pairing: a
        // linked name is the run's own file with the sheet's text, and otherwise the failure is
        // reported.
        const bool linked =
            root.Read(fs::relative(dest / "a.htm", root.Path()).string()).find(sheet.Name) != std::string::npos;
        if (linked) {
            EXPECT_THAT(FailureMessages(result), IsEmpty()) << round;
            EXPECT_THAT(theirs, Not(Contains(standing.st_ino))) << round;
            EXPECT_EQ(root.Read(fs::relative(path, root.Path()).string()), sheet.Text) << round;
        } else {
            ASSERT_EQ(result.Failures.size(), 1u) << round;
            EXPECT_EQ(result.Failures[0].Reason, std::errc::file_exists) << round;
        }
    }
}

TEST_F(SharedAssetsRun, ConvertingItsOwnOutputAgainChangesNothing)
{
    Run();
    const std::string page = root.Read("dst/sub/deeper/b.htm");
    // The first run's output now serves as the source, so its style sheet and script are among the
    // files to copy while the run puts its own at the same names. That must not count as a
    // failure, and page and assets must come out byte for byte the same.
    const TRunResult again = Run(root / "dst", root / "again");
    EXPECT_EQ(again.FilesFailed, 0u);
    EXPECT_EQ(root.Read("again/sub/deeper/b.htm"), page);
    for (const TSharedAsset& asset : Assets())
        EXPECT_EQ(root.Read("again/" + asset.Name), asset.Text);
}

} // namespace
} // namespace quillory
