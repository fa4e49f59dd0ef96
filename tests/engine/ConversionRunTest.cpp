/*
 * Runs RunConversion on real folders below a temporary root and compares the result it returns
 * with the files it leaves on disk. A test writes a source tree, sets hooks in the fixture's
 * observer where it wants to count or cancel, calls Run, and then checks stop reason, counts,
 * messages and destination. Hooks and file permissions have to be in place before Run. Two tables
 * cover refused folders and files that fail to copy. A fixture with forty pages checks that page
 * order and the point where a run stops hold when several workers convert.
 */
#include "engine/ConversionRun.h"

#include "platform/FolderLock.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The two texts differ although no test here switches an effect on: line feeds become CR LF, and
// the text lines A and B are joined as "A B". A byte comparison therefore tells a converted page
// from one that was merely copied.
constexpr const char* kPage = "<html>\n<body>\nA\nB\n";
constexpr const char* kConverted = "<html>\r\n<body>\r\nA B\r\n";

class ConversionRunTest : public ::testing::Test {
protected:
    testing::TempFolder root;
    TEffectSettings settings;
    TScriptTexts scripts;
    TRunObserver observer;
    std::vector<std::string> copyErrors;

    ConversionRunTest()
    {
        // Messages pile up over all runs of one test, since nothing clears the list. The hook
        // captures this, so it is valid only while the fixture lives.
        observer.OnCopyError = [this](const std::string& message) { copyErrors.push_back(message); };
    }

    // The folders are stored in the fixture's settings and the same observer serves each call, so
    // a test can run twice and meet the output of its own first run.
    TRunResult Run(const std::string& source, const std::string& dest)
    {
        settings.SourceDir = source;
        settings.DestDir = dest;
        return RunConversion(settings, scripts, observer);
    }
    TRunResult Run() { return Run(root / "src", root / "dst"); }
};

TEST_F(ConversionRunTest, CopiesTheSourceAndConvertsThePagesItCopied)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/sub/b.html", kPage);
    // The stylesheet holds the same text as the pages. That it comes out unchanged shows that the
    // file name, not the content, decides what is converted.
    root.Write("src/style.css", kPage);

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesConverted, 2u);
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
    // Neither this page nor earlier.htm has a counterpart in the source, so a walk over the whole
    // destination would convert three pages where one is expected.
    root.Write("dst/other-site/index.htm", kPage);

    EXPECT_EQ(Run().PagesConverted, 1u);
    // A second run into the same folder converts its own copy once more, and
    // still nothing else.
    EXPECT_EQ(Run().PagesConverted, 1u);
    EXPECT_EQ(root.Read("dst/a.htm"), kConverted);
    EXPECT_EQ(root.Read("dst/earlier.htm"), kPage);
    EXPECT_EQ(root.Read("dst/other-site/index.htm"), kPage);
}

TEST_F(ConversionRunTest, LeavesTheSourcesOwnPagesAloneWhenTheDestinationLiesInsideIt)
{
    root.Write("src/a.htm", kPage);
    // This page lies in the source tree and in the destination at once. It must be neither copied
    // nor converted.
    root.Write("src/out/old.htm", kPage);

    const TRunResult result = Run(root / "src", root / "src/out");
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(root.Read("src/out/a.htm"), kConverted);
    EXPECT_EQ(root.Read("src/out/old.htm"), kPage);
    EXPECT_EQ(root.Read("src/a.htm"), kPage);
    // The destination has to be left out of the copy, or the run would copy its own output into
    // itself.
    EXPECT_FALSE(fs::exists(root.Path() / "src/out/out"));
}

struct RefusalCase {
    const char* Name;
    const char* Source;
    const char* Dest;
    TRunStop Stop;
    // GoogleTest finds this friend through the argument's type and prints the case name; without
    // it a failure would show the raw bytes of the struct.
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.Name; }
};

class RunRefusal : public ConversionRunTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RunRefusal, TouchesNothing)
{
    root.Write("src/a.htm", kPage);
    // An empty entry has to reach the run as an empty string. Joined to the root it would no
    // longer be the empty setting that the EmptyFolder cases are about.
    const auto path = [this](const char* relative) { return *relative == '\0' ? std::string() : root / relative; };

    const TRunResult result = Run(path(GetParam().Source), path(GetParam().Dest));
    EXPECT_EQ(result.Stop, GetParam().Stop);
    EXPECT_EQ(result.Message, RefusalMessage(GetParam().Stop));
    EXPECT_EQ(result.FilesCopied, 0u);
    EXPECT_EQ(root.Read("src/a.htm"), kPage);
    // A refusal comes before the destination is created, so even the cases that name "dst" leave
    // no folder behind.
    EXPECT_FALSE(fs::exists(root.Path() / "dst"));
}

// "src" against "src/" shows that folders are not compared as plain text, and "." is the root
// itself, the parent of "src". Each row has to name a distinct case, because the name becomes part
// of the test's name.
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
    // A plain file stands where the destination's parent folder would have to be, so creating
    // "file/dst" fails whatever rights the user has.
    root.Write("file", "not a folder");

    const TRunResult result = Run(root / "src", root / "file/dst");
    EXPECT_EQ(result.Stop, TRunStop::DestNotCreated);
    EXPECT_THAT(result.Message, HasSubstr("Cannot create folder " + (root / "file/dst")));
    EXPECT_EQ(result.FilesCopied, 0u);
}

TEST_F(ConversionRunTest, RefusesADestinationThatAnotherRunHolds)
{
    root.Write("src/a.htm", kPage);
    fs::create_directories(root.Path() / "dst");
    // The trailing "/." spells the same folder differently from the "dst" that Run passes, so the
    // lock has to be tied to the folder and not to its path text. The object lives to the end of
    // the test and so spans the run.
    const TFolderLock otherRun(root / "dst/.");

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::DestInUse);
    EXPECT_EQ(result.Message, "Destination directory is in use by another conversion.");
    EXPECT_FALSE(fs::exists(root.Path() / "dst/a.htm"));
}

TEST_F(ConversionRunTest, SkipsALinkNamedLikeAPageThatLeadsToNoFile)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/c.htm", kPage);
    fs::create_symlink("missing.htm", root.Path() / "src/b.htm");
    // This link leads back to the folder that contains it; following it would walk the source
    // again and again. Like b.htm it has a page's name but is no page.
    fs::create_directory_symlink(root.Path() / "src", root.Path() / "src/folder.htm");

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    // The two are a.htm and c.htm. As c.htm sorts after the dead link b.htm, the link did not end
    // the walk.
    EXPECT_EQ(result.PagesConverted, 2u);
    EXPECT_EQ(root.Read("dst/c.htm"), kConverted);
    EXPECT_EQ(fs::read_symlink(root.Path() / "dst/b.htm"), "missing.htm");
}

TEST_F(ConversionRunTest, ACancelledCopyConvertsNothing)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/b.htm", kPage);
    // True while done is 0 and false from 1 on, so the copy is cancelled once the first file is
    // counted as done.
    observer.OnCopyProgress = [](const std::string&, std::size_t done, std::size_t) { return done < 1; };
    bool walked = false;
    // The assignment is also the return value: the hook notes the call and answers true, so it
    // could not be the one that cancels.
    observer.OnPage = [&walked](const std::string&, std::size_t, std::size_t) { return walked = true; };

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::CopyCancelled);
    EXPECT_TRUE(result.Cancelled());
    EXPECT_EQ(result.FilesCopied, 0u);
    EXPECT_EQ(result.PagesConverted, 0u);
    // The page that the copy held back for the conversion is not written at all.
    EXPECT_EQ(result.PagesNotWritten, 1u);
    EXPECT_FALSE(walked);
    EXPECT_FALSE(fs::exists(root.Path() / "dst/a.htm"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/b.htm"));
}

TEST_F(ConversionRunTest, ACancelledWalkKeepsThePagesBeforeAndWritesNoneOfTheRest)
{
    for (const char* page : {"src/a.htm", "src/b.htm", "src/c.htm"})
        root.Write(page, kPage);
    std::vector<std::pair<std::size_t, std::size_t>> counts;
    // The hook is asked before a page is converted. With three pages it gets (0, 3), agrees, and
    // a.htm is converted; it gets (1, 3), declines, and b.htm and c.htm make up the two pages not
    // written.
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
    EXPECT_FALSE(fs::exists(root.Path() / "dst/b.htm"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/c.htm"));
}

struct FailedFile {
    const char* Path; ///< below the test's folder
    // True when the destination side could not be written, false when the source could not be
    // read.
    bool Writing;
};

struct CopyFailureCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // root as an argument.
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
    // Comes after the source files are written, because a case may take away the very rights that
    // writing them needs.
    GetParam().Prepare(root);
    const testing::TPermissionsHold permissions;

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::None);
    EXPECT_EQ(result.PagesFound, GetParam().PagesFound);
    EXPECT_EQ(result.PagesConverted, GetParam().PagesConverted);
    EXPECT_EQ(result.FilesFailed, GetParam().Failures.size());
    std::vector<std::string> failed;
    for (const TCopyFailure& failure : result.Failures) {
        // Path and side are folded into one string, such as "dst/a.htm written", so that a single
        // unordered comparison covers both.
        failed.push_back(fs::relative(failure.Path, root.Path()).string() + (failure.Writing ? " written" : " read"));
        EXPECT_TRUE(failure.Reason) << failure.Path;
    }
    std::vector<std::string> expected;
    for (const FailedFile& file : GetParam().Failures)
        expected.push_back(std::string(file.Path) + (file.Writing ? " written" : " read"));
    EXPECT_THAT(failed, ::testing::UnorderedElementsAreArray(expected));
    // Each failure is reported once through the hook, and the text has to be the one
    // FailureMessage builds from the recorded failure.
    EXPECT_EQ(copyErrors.size(), expected.size());
    EXPECT_THAT(copyErrors, ::testing::Contains(FailureMessage(result.Failures.front())));
    EXPECT_THAT(copyErrors.front(), ::testing::EndsWith(": Permission denied"));
}

INSTANTIATE_TEST_SUITE_P(Files, RunCopyFailure,
    ::testing::Values(CopyFailureCase{"UnreadableSourceFiles",
                          [](const testing::TempFolder& root) {
                              // Both files fail on the reading side. The unreadable b.htm still
                              // counts as a page found, hence 2 found but 1 converted.
                              fs::permissions(root.Path() / "src/pic.gif", fs::perms::none);
                              fs::permissions(root.Path() / "src/sub/b.htm", fs::perms::none);
                          },
                          {{"src/pic.gif", false}, {"src/sub/b.htm", false}}, 1, 2},
        CopyFailureCase{"UnwritableDestination",
            [](const testing::TempFolder& root) {
                fs::create_directories(root.Path() / "dst");
                // Read and execute let the folder be listed and entered, but nothing can be
                // created in it. The folder "sub" fails and so does the file below it, which makes
                // four failures from three source files.
                fs::permissions(root.Path() / "dst", fs::perms::owner_read | fs::perms::owner_exec);
            },
            {{"dst/a.htm", true}, {"dst/pic.gif", true}, {"dst/sub", true}, {"dst/sub/b.htm", true}}, 0, 1},
        CopyFailureCase{"UnwritablePages",
            [](const testing::TempFolder& root) {
                fs::create_directories(root.Path() / "dst/sub");
                // Only the subfolder is closed, so a.htm is still written and converted while
                // sub/b.htm fails.
                fs::permissions(root.Path() / "dst/sub", fs::perms::owner_read | fs::perms::owner_exec);
            },
            {{"dst/sub/b.htm", true}}, 1, 1}),
    testing::CaseName);

TEST_F(ConversionRunTest, APageThatCannotBeWrittenStopsTheRunAndIsNamed)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/b.htm", kPage);
    root.Write("src/c.htm", kPage);
    // The source stays readable, so the copy succeeds. The copied page is read-only as well, and
    // the run fails only when it comes to write the converted text.
    fs::permissions(root.Path() / "src/b.htm", fs::perms::owner_write, fs::perm_options::remove);

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::PageFailed);
    EXPECT_EQ(result.Message, "Cannot create file " + (root / "dst/b.htm"));
    EXPECT_EQ(result.FailedPage, root / "dst/b.htm");
    EXPECT_EQ(result.PagesConverted, 1u);
    // The failed b.htm and the c.htm behind it both keep their copied text; a.htm was finished
    // before.
    EXPECT_EQ(result.PagesLeftAsCopied, 2u);
    EXPECT_EQ(root.Read("dst/c.htm"), kPage);
}

TEST_F(ConversionRunTest, AFailureOfThePageJobItselfIsAnErrorForThatPage)
{
    testing::SmallDisk disk(64 * 1024);
    // Mounting needs rights that not every test machine grants, so the test is skipped there
    // instead of failing.
    if (!disk.Mounted())
        GTEST_SKIP() << "no right to mount a small disk here";
    ASSERT_TRUE(disk.WriteEndlessFile("src/endless.htm"));

    // Onto the small disk, so that the page's copy after the failure stops at once.
    const TRunResult result = Run(disk / "src", disk / "dst");
    EXPECT_EQ(result.Stop, TRunStop::PageFailed);
    // Worded differently from the "Cannot create file" of a page that cannot be written: here the
    // conversion itself failed, and a reason follows the colon.
    EXPECT_THAT(result.Message, HasSubstr("Cannot convert " + (disk / "dst/endless.htm") + ": "));
    EXPECT_EQ(result.FailedPage, disk / "dst/endless.htm");
}

// Enough pages that the workers run ahead of the page that stops the run.
class ManyPagesRun : public ConversionRunTest {
protected:
    // An even number gives both folders 20 pages, which InWalkOrder relies on when it splits at
    // kPages / 2.
    static constexpr int kPages = 40;
    std::vector<std::string> reported;
    std::vector<std::thread::id> reporters;

    ManyPagesRun()
    {
        for (int page = 0; page < kPages; ++page)
            root.Write(Page(page), kPage);
    }

    // Page 7 becomes "src/odd/p07.htm". The leading zero makes the order by name equal the order
    // by number within a folder, as long as numbers stay below 100.
    static std::string Page(int page)
    {
        char name[32];
        std::snprintf(name, sizeof name, "src/%s/p%02d.htm", page % 2 == 0 ? "even" : "odd", page);
        return name;
    }

    // Cuts the three letters "src" and puts "dst" in their place: "src/odd/p07.htm" becomes
    // "dst/odd/p07.htm".
    static std::string Dest(int page) { return "dst" + Page(page).substr(3); }

    // Pages in the walk's order: the even folder's, then the odd one's.
    static int InWalkOrder(int position) { return position < kPages / 2 ? 2 * position : 2 * (position - kPages / 2) + 1; }

    // Installs a hook that records page and thread before it asks goOn, so the call that cancels
    // is recorded too. The vectors have no lock; they rely on the hook being called on the thread
    // that called Run.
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
    // Has to end the test on a mismatch, because the loop below indexes both vectors up to kPages.
    ASSERT_EQ(reported.size(), std::size_t{kPages});
    for (int position = 0; position < kPages; ++position) {
        EXPECT_EQ(reported[position], Dest(InWalkOrder(position)));
        EXPECT_EQ(reporters[position], std::this_thread::get_id());
        EXPECT_EQ(root.Read(Dest(position)), kConverted);
    }
}

TEST_F(ManyPagesRun, LeavesEveryPageAfterTheOneThatFailsAsCopiedAsOneWorkerWould)
{
    // Position 7 is page 14, "src/even/p14.htm", with seven pages before it and the entire odd
    // folder still to come.
    const int failing = InWalkOrder(7);
    fs::permissions(root.Path() / Page(failing), fs::perms::owner_write, fs::perm_options::remove);

    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::PageFailed);
    EXPECT_EQ(result.FailedPage, root / Dest(failing));
    EXPECT_EQ(result.PagesConverted, 7u);
    EXPECT_EQ(result.FilesCopied, std::size_t{kPages});
    for (int position = 0; position < kPages; ++position)
        EXPECT_EQ(root.Read(Dest(InWalkOrder(position))), position < 7 ? kConverted : kPage) << position;
    // The destination page still has the read-only mode it took from the source; the failed
    // attempt did not loosen it.
    EXPECT_EQ(fs::status(root.Path() / Dest(failing)).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ManyPagesRun, ACancelConvertsExactlyThePagesReportedBeforeItAndWritesNoOther)
{
    // The calls with done 0 to 4 go on and the one with 5 cancels: six reports, five pages
    // converted, 35 not written.
    Report([](std::size_t done) { return done < 5; });
    const TRunResult result = Run();
    EXPECT_EQ(result.Stop, TRunStop::WalkCancelled);
    EXPECT_EQ(result.PagesConverted, 5u);
    EXPECT_EQ(result.PagesNotWritten, std::size_t{kPages - 5});
    // Pages after a cancel are not counted as copied, whereas after a failed page all forty are,
    // since the rest is then written as copied.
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

TEST_F(ManyPagesRun, CountsOnlyFinishedPagesAsDone)
{
    std::vector<std::string> unfinished;
    observer.OnPage = [this, &unfinished](const std::string& page, std::size_t done, std::size_t) {
        // The pages before are on the disk, converted; the page at hand is not yet.
        for (std::size_t position = 0; position < done; ++position) {
            const std::string before = Dest(InWalkOrder(static_cast<int>(position)));
            // Existence is tested first, so a missing page lands in the list without being read.
            if (!fs::exists(root.Path() / before) || root.Read(before) != kConverted)
                unfinished.push_back(before);
        }
        // The destination starts out without any of these pages, so a file found here could only
        // have been written ahead of its report.
        if (fs::exists(page))
            unfinished.push_back(page);
        return true;
    };
    EXPECT_EQ(Run().PagesConverted, std::size_t{kPages});
    EXPECT_THAT(unfinished, IsEmpty());
}

TEST_F(ConversionRunTest, RemovesTheTemporaryFilesAKilledRunLeftWhereItWrites)
{
    root.Write("src/sub/a.htm", kPage);
    root.Write("dst/.quillory-a1B2c3", "left by a killed run");
    root.Write("dst/sub/.quillory-Zz9yX8", "left by a killed run");
    // Shares the prefix with the leftovers but has five characters after the dash where they have
    // six, and has to survive.
    root.Write("dst/.quillory-notes", "the user's own");

    EXPECT_EQ(Run().Stop, TRunStop::None);
    EXPECT_FALSE(fs::exists(root.Path() / "dst/.quillory-a1B2c3"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/sub/.quillory-Zz9yX8"));
    EXPECT_EQ(root.Read("dst/.quillory-notes"), "the user's own");
}

TEST_F(ConversionRunTest, StopsAtAFullDiskWithTheSystemsReasonAndATrueCount)
{
    testing::SmallDisk disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no right to mount a small disk here";
    root.Write("src/a.htm", kPage);
    // At 200 KiB this cannot fit on the 64 KiB disk. It sorts between the two pages, so a.htm is
    // copied before the disk fills and c.htm is not reached.
    root.Write("src/b.gif", std::string(200 * 1024, 'x'));
    root.Write("src/c.htm", kPage);

    const TRunResult result = Run(root / "src", disk / "dst");
    EXPECT_EQ(result.Stop, TRunStop::DestFull);
    EXPECT_EQ(result.FilesCopied, 1u);
    EXPECT_THAT(copyErrors, ElementsAre("Cannot write " + (disk / "dst/b.gif") + ": No space left on device"));
    ASSERT_EQ(result.Failures.size(), 1u);
    EXPECT_EQ(result.Failures[0].Path, disk / "dst/b.gif");
    EXPECT_TRUE(result.Failures[0].Writing);
    EXPECT_EQ(result.PagesConverted, 0u);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(disk / "dst"))
        left.push_back(entry.path().filename().string());
    // The broken b.gif is gone and no temporary file remains, so the folder agrees with the count
    // of one file copied.
    EXPECT_THAT(left, ElementsAre("a.htm"));
}

} // namespace
} // namespace quillory
