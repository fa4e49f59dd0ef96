/*
 * Runs the built converter as a child process on small sites made for the purpose, then checks its
 * exit code, its two output streams and the bytes it left on disk. A test writes a source tree,
 * starts the tool, and compares the destination with literal bytes or with what a plain run wrote
 * from the same source. Exit code 2 is expected where the arguments are refused and 1 where a run
 * fails in whole or in part. The table-driven suites keep one test body and vary the surroundings:
 * refused system calls, file systems, permissions, the moment of a signal. The signal cases share
 * one large site, built once for their suite, so each of them needs a destination of its own.
 */
#include "platform/files/AtomicFile.h"
#include "platform/files/RunClaim.h"
#include "tests/support/FilePermissions.h"
#include "tests/support/MountedDisk.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/SmallSite.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::RunProgram;
using std::string_literals::operator""s;

const std::string kTool = QUILLORY_CONVERT;
// Starts each line the tool writes to standard error; the tests that compare the whole stream
// count on it.
const std::string kProgramPrefix = "quillory-convert: ";
// Holds line feeds only, and two text lines that a conversion joins. By default a converted copy
// has CR LF and "A B", so a comparison with kPage tells a converted page from one that was merely
// copied.
constexpr const char* kPage = "<html>\n<head></head>\n<body>\nA\nB\n</body></html>\n";

class ConvertToolTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture and so a folder of its own; sources and destinations lie
    // below it unless a test mounts a disk.
    testing::TempFolder root;

    // Writes five files of which two are converted: index.htm and deep/er/page.HTML, whose ending
    // is in capitals. notes.html has a page's name but no markup, and secret.htm is a page in a
    // folder whose name starts with a dot; both are expected to arrive unchanged. Adding a file
    // here changes the counts that the first test expects.
    void WriteSite()
    {
        root.Write("src/index.htm", kPage);
        // The s suffix makes a std::string of nine bytes. As a plain C string the text would end
        // before the NUL.
        root.Write("src/pics/logo.gif", "GIF89a\n\r\0"s);
        root.Write("src/notes.html", "just text\n");
        root.Write("src/deep/er/page.HTML", kPage);
        root.Write("src/.hidden/secret.htm", kPage);
    }
};

TEST_F(ConvertToolTest, ConvertsEveryPageOfANestedSiteAndLeavesTheSourceAlone)
{
    WriteSite();
    const auto result = RunProgram(kTool, {"--animation=off", "--links=None", root / "src", root / "dst"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The five copied files include the two pages, so the two numbers overlap and do not add up to
    // seven.
    EXPECT_EQ(result.Out, "Converted 2 pages, copied 5 files.\n");
    // The line breaks after A and B became spaces, while those between the tags before them became
    // CR LF.
    EXPECT_EQ(root.Read("dst/index.htm"), "<html>\r\n<head></head>\r\n<body>\r\nA B </body></html>\r\n");
    EXPECT_EQ(root.Read("dst/deep/er/page.HTML"), root.Read("dst/index.htm"));
    EXPECT_EQ(root.Read("dst/notes.html"), "just text\n");
    EXPECT_EQ(root.Read("dst/.hidden/secret.htm"), kPage);
    EXPECT_EQ(root.Read("src/index.htm"), kPage);
}

// Where the system refuses what a run would rather use (a sandbox's filter,
// a container's /proc, a file system that locks nothing), the run takes
// another way and writes the same site.
struct SandboxCase {
    // A row gives a name, a way to wrap the command line, the warning to expect and whether root
    // is needed. The wrapper is a plain function pointer, so a row can hold an instance of Denying
    // or a lambda without captures.
    const char* name;
    /// The command that runs the converter with @p args there.
    testing::TCommand (*command)(std::vector<std::string> args);
    /// What the run says of it on standard error, or nothing.
    const char* says = "";
    // Where this is set and the effective user is not root, the test is skipped, not failed.
    bool needsRoot = false;

    // GoogleTest finds this through the argument's type and prints the name in its messages
    // instead of the bytes of the struct.
    friend void PrintTo(const SandboxCase& c, std::ostream* out) { *out << c.name; }
};

// The call and the error are template arguments, so each pair makes a separate function with the
// signature that SandboxCase::command asks for.
template <const char* Call, const char* Error>
testing::TCommand Denying(std::vector<std::string> args)
{
    // The helper's own arguments come first, then the tool, then the tool's arguments: {src, dst}
    // becomes {flock, ENOLCK, kTool, src, dst}.
    args.insert(args.begin(), {Call, Error, kTool});
    return {QUILLORY_DENY_SYSCALL, std::move(args)};
}

// Named arrays are needed here because a string literal cannot be a template argument.
constexpr char kOpenat2[] = "openat2";
constexpr char kLinkat[] = "linkat";
constexpr char kFlock[] = "flock";
constexpr char kEperm[] = "EPERM";
constexpr char kEacces[] = "EACCES";
constexpr char kEnosys[] = "ENOSYS";
constexpr char kEnolck[] = "ENOLCK";

// One call can fail with different errors, and openat2 has a row for each of three, since a
// fallback that knew only ENOSYS would stop at EPERM. LocksRefused alone expects a warning:
// without locks the run goes on but cannot keep others out.
const SandboxCase kSandboxes[] = {
    {"OpenBeneathRefusedWithEperm", Denying<kOpenat2, kEperm>},
    {"OpenBeneathRefusedWithEacces", Denying<kOpenat2, kEacces>},
    {"OpenBeneathMissing", Denying<kOpenat2, kEnosys>},
    {"LinkingUnnamedFilesRefused", Denying<kLinkat, kEperm>},
    {"LocksRefused", Denying<kFlock, kEnolck>, "Other conversions are not kept out of "},
    {"NoProc",
        [](std::vector<std::string> args) {
            // The shell takes the first word after its script as $0, here the tool, and the rest
            // as "$@", so paths with spaces stay whole. The mount namespace is private, which
            // keeps the umount from reaching the host's /proc. With exec the tool replaces the
            // shell, and its exit code is the one the test sees.
            args.insert(args.begin(),
                {"--mount", "--propagation", "private", "--", "/bin/sh", "-c", "umount -l /proc && exec \"$0\" \"$@\"",
                    kTool});
            return testing::TCommand{"/usr/bin/unshare", std::move(args)};
        },
        "", true},
};

class ConvertToolInSandbox : public ConvertToolTest, public ::testing::WithParamInterface<SandboxCase> {};

// A plain run into dst gives the reference, and the run in the sandbox writes dst-sandboxed from
// the same source. Nothing is compared with literal bytes, so the test asks only that both ways
// agree.
TEST_P(ConvertToolInSandbox, WritesTheSameSiteAnotherWay)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "only root can make this sandbox";
    WriteSite();
    fs::create_symlink("index.htm", root.Path() / "src/home.htm");
    // With a file already in place, the sandboxed run must also replace one. If this text stayed,
    // the comparison of index.htm below would fail.
    root.Write("dst-sandboxed/index.htm", "there before");
    ASSERT_EQ(RunProgram(kTool, {root / "src", root / "dst"}).ExitCode, 0);

    const testing::TCommand command = GetParam().command({root / "src", root / "dst-sandboxed"});
    const auto result = RunProgram(command.Program, command.Args);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // A case without a warning must leave standard error empty. One with a warning must write it
    // in a single line, not once for each file.
    if (*GetParam().says == '\0') {
        EXPECT_EQ(result.Err, "");
    } else {
        EXPECT_THAT(result.Err, HasSubstr(GetParam().says));
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
    }
    // The walk goes over the reference, so a file missing from the sandboxed copy is noticed,
    // while an extra one there is not; the loop after this one looks for leftover temporary names.
    for (const auto& entry : fs::recursive_directory_iterator(root.Path() / "dst")) {
        const std::string relative = entry.path().lexically_relative(root.Path() / "dst").string();
        const fs::path other = root.Path() / "dst-sandboxed" / relative;
        // Links are asked about first because is_regular_file follows them: home.htm points at
        // index.htm and would count as a regular file, and its target would go unchecked.
        if (entry.is_symlink()) {
            EXPECT_EQ(fs::read_symlink(other), fs::read_symlink(entry.path())) << relative;
        } else if (entry.is_regular_file()) {
            EXPECT_EQ(root.Read("dst-sandboxed/" + relative), root.Read("dst/" + relative)) << relative;
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(root.Path() / "dst-sandboxed"))
        EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Ways, ConvertToolInSandbox, ::testing::ValuesIn(kSandboxes), testing::CaseName);

// The name alone does not make a page. Both binary files have ".html" in their names and page
// markup inside, yet must come out with the same bytes, while the real page beside them is
// converted.
TEST_F(ConvertToolTest, LeavesFilesNamedLikePagesThatAreNoTextByteForByte)
{
    // An editor's swap file and an archive of pages: a NUL byte in their
    // first block, and "<html" in what they hold.
    std::string swap = "b0VIM 9.0" + std::string(1000, '\0') + "<html>\n<body>\nA\nB\n" + std::string(3000, '\0');
    // The ten characters of the name and 502 NUL bytes fill 512 bytes, the size of a tar header
    // block, so the markup starts where an archive's first file would.
    std::string archive = "index.html" + std::string(502, '\0') + "<html>\n<body>\nA\nB\n</body></html>\n";
    archive.resize(2048, '\0');
    root.Write("src/.index.html.swp", swap);
    root.Write("src/site.html.tar", archive);
    root.Write("src/index.html", kPage);

    const auto result = RunProgram(kTool, {root / "src", root / "dst"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The two binary files count as copied files but not as pages, hence one page and three files.
    EXPECT_EQ(result.Out, "Converted 1 page, copied 3 files.\n");
    EXPECT_EQ(root.Read("dst/.index.html.swp"), swap);
    EXPECT_EQ(root.Read("dst/site.html.tar"), archive);
    EXPECT_NE(root.Read("dst/index.html"), kPage);
}

// The file systems users keep and build their sites on: a run writes the
// same site on each, twice in a row, but for what one cannot hold.
struct FileSystemCase {
    const char* name;
    // Handed to MountedDisk, which decides what gets mounted; the test itself does not look at it
    // otherwise.
    const char* kind;
    /// What the run cannot write there, said in its one line.
    const char* refused = "";

    friend void PrintTo(const FileSystemCase& c, std::ostream* out) { *out << c.name; }
};

// FAT has no symbolic links, so there the link home.htm is the one entry the run must report and
// leave out. The other rows expect a complete copy.
const FileSystemCase kFileSystems[] = {
    {"Ext2", "ext2"},
    {"Xfs", "xfs"},
    {"Btrfs", "btrfs"},
    {"FusePassthrough", "bindfs"},
    {"FatThroughFuse", "fat", "home.htm"},
};

class ConvertToolOnFileSystem : public ConvertToolTest, public ::testing::WithParamInterface<FileSystemCase> {};

TEST_P(ConvertToolOnFileSystem, WritesTheSameSiteTwiceInARow)
{
    // The disk is a local of the test, so each case mounts its own. Where mounting does not work,
    // the reason becomes the skip message.
    const testing::MountedDisk disk(GetParam().kind);
    if (!disk.Trouble().empty())
        GTEST_SKIP() << disk.Trouble();
    WriteSite();
    fs::create_symlink("index.htm", root.Path() / "src/home.htm");
    // The reference is written below the test's own folder, off the mounted disk, and both runs in
    // the loop are compared with it.
    ASSERT_EQ(RunProgram(kTool, {root / "src", root / "dst"}).ExitCode, 0);

    // The first round writes to an empty disk; the second meets the files of the first and has to
    // replace them with the same result.
    for (int run = 0; run < 2; ++run) {
        const auto result = RunProgram(kTool, {root / "src", disk / "dst"});
        if (*GetParam().refused == '\0') {
            EXPECT_EQ(result.ExitCode, 0) << result.Err;
            EXPECT_EQ(result.Err, "");
        } else {
            // A single entry that cannot be written makes the exit code 1, but the rest of the
            // site must still be there, which the loop below checks.
            EXPECT_EQ(result.ExitCode, 1);
            EXPECT_THAT(result.Err, HasSubstr("Cannot write " + disk / "dst/" + GetParam().refused + ": "));
            EXPECT_THAT(result.Out, HasSubstr(", 1 file not copied."));
        }
        for (const auto& entry : fs::recursive_directory_iterator(root.Path() / "dst")) {
            const std::string relative = entry.path().lexically_relative(root.Path() / "dst").string();
            const fs::path there = fs::path(disk / "dst") / relative;
            if (relative == GetParam().refused) {
                // symlink_status looks at the entry itself. A plain exists would follow a link and
                // miss one that points nowhere.
                EXPECT_FALSE(fs::exists(fs::symlink_status(there))) << relative;
            } else if (entry.is_symlink()) {
                EXPECT_EQ(fs::read_symlink(there), fs::read_symlink(entry.path())) << relative;
            } else if (entry.is_regular_file()) {
                EXPECT_EQ(testing::ReadFile(there), root.Read("dst/" + relative)) << relative;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConvertToolOnFileSystem, ::testing::ValuesIn(kFileSystems), testing::CaseName);

// With animation and link effects off, this target has nothing to insert, so a page must come back
// byte for byte. One page has LF and no final line break, the other has lone CR characters;
// rewriting either to CR LF would show.
TEST_F(ConvertToolTest, ForTodaysBrowsersWritesEachPageWithItsOwnLineBreaks)
{
    const std::string lf = "<html>\n<head></head>\n<body>\nA\n</body></html>";
    const std::string cr = "<html>\r<body>\rA\r";
    root.Write("src/lf.htm", lf);
    root.Write("src/cr.htm", cr);
    const auto result =
        RunProgram(kTool, {"--target=current", "--animation=off", "--links=None", root / "src", root / "dst"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(root.Read("dst/lf.htm"), lf);
    EXPECT_EQ(root.Read("dst/cr.htm"), cr);
}

TEST_F(ConvertToolTest, RefusesTheSourceFolderAsDestinationBeforeCopying)
{
    WriteSite();
    fs::create_directory_symlink(root.Path() / "src", root.Path() / "alias");
    // Three spellings of one folder: a trailing slash, a symbolic link, and a way through "..".
    // Comparing the paths as text would miss them.
    for (const std::string& dest : {root / "src/", root / "alias", root / "src/../src"}) {
        const auto result = RunProgram(kTool, {root / "src", dest});
        EXPECT_EQ(result.ExitCode, 2) << dest;
        EXPECT_THAT(result.Err, HasSubstr("same folder as SOURCE"));
    }
    // An unchanged page shows that the run stopped before it converted the source in place.
    EXPECT_EQ(root.Read("src/index.htm"), kPage);
}

// Only one direction is refused. Writing src/deep into src would put its files among the sources,
// whereas src/inner as a destination for src is accepted.
TEST_F(ConvertToolTest, RefusesADestinationThatHoldsTheSource)
{
    WriteSite();
    const auto result = RunProgram(kTool, {root / "src/deep", root / "src"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_THAT(result.Err, HasSubstr("DEST holds SOURCE"));
    EXPECT_EQ(root.Read("src/deep/er/page.HTML"), kPage);
    EXPECT_EQ(RunProgram(kTool, {root / "src", root / "src/inner"}).ExitCode, 0) << "a destination inside the source is fine";
}

TEST_F(ConvertToolTest, BadOptionExitsWithTwoAndCopiesNothing)
{
    WriteSite();
    // The second value starts with the valid number 1 and then goes on with markup. A parser that
    // stopped after the digits would take it, so the whole value has to be checked.
    const std::pair<std::string, std::string> cases[] = {{"--exit=99", "--exit takes a whole number from 0 to 23"},
        {"--link-size=1}</STYLE><SCRIPT>alert(1)</SCRIPT><STYLE>.x{", "--link-size takes normal, a number of points"}};
    for (const auto& [option, message] : cases) {
        const auto result = RunProgram(kTool, {option, root / "src", root / "dst"});
        EXPECT_EQ(result.ExitCode, 2) << option;
        EXPECT_THAT(result.Err, HasSubstr(message));
        // The options are judged before anything is created, so not even an empty destination
        // folder may remain.
        EXPECT_FALSE(fs::exists(root.Path() / "dst"));
    }
}

TEST_F(ConvertToolTest, ConvertsAReadOnlyPageButNamesAPageThatCannotBeWrittenWithTheReason)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/b.htm", kPage);
    // The source loses its write permission. A copy that took over this mode must still end up
    // converted.
    fs::permissions(root.Path() / "src/a.htm", fs::perms::owner_write, fs::perm_options::remove);
    // A folder that is not empty stands where page b.htm should go, so the page cannot take its
    // place.
    fs::create_directories(root.Path() / "dst/b.htm/inside");
    const auto result = RunProgram(kTool, {root / "src", root / "dst"});
    EXPECT_EQ(result.ExitCode, 1);
    // The whole stream is compared, so a.htm must not be mentioned: the failure of one page does
    // not touch the other.
    EXPECT_EQ(result.Err, "quillory-convert: Cannot create file " + (root / "dst/b.htm") + ": Is a directory\n");
    EXPECT_THAT(root.Read("dst/a.htm"), HasSubstr("\r\n"));
}

TEST_F(ConvertToolTest, ShowsControlCharactersOfFileNamesAsEscapesOnOneLine)
{
    root.Write("src/a.htm", kPage);
    // A name that would set the terminal's title, clear it and split the line.
    const std::string name = "\033]0;owned\a\033[2J\nfake.htm";
    // A FIFO is neither a file, a folder nor a link, so the run has to name it in an error, and
    // that brings the odd name into the output.
    ASSERT_EQ(::mkfifo((root / "src/" + name).c_str(), 0644), 0);
    const auto result = RunProgram(kTool, {root / "src", root / "dst"});
    EXPECT_EQ(result.ExitCode, 1);
    // Escape, bell and line feed appear as \033, \a and \n. The one real line break is the last
    // character.
    EXPECT_EQ(result.Err,
        "quillory-convert: Cannot read " + (root / "src/")
            + "\\033]0;owned\\a\\033[2J\\nfake.htm: Operation not supported\n");
}

// What a local user could gain when root converts a folder that the user owns.
TEST_F(ConvertToolTest, AsRootGivesAUsersFilesNoSetUidBitAndReadsNothingThroughTheirLinks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root's run can hand out root's rights";
    // The user id that Linux systems by custom give to nobody; it stands for an ordinary owner who
    // is not root.
    constexpr uid_t kNobody = 65534;
    root.Write("src/index.htm", kPage);
    root.Write("src/tool", "#!/bin/sh\n");
    root.Write("outside/secret.htm", "<html>\n<body>\nroot's secret\n");
    // Only the owner, root, may enter this folder. The run itself could read the page, so nothing
    // but its handling of links keeps the text out of dst.
    fs::permissions(root.Path() / "outside", fs::perms::owner_all);
    fs::create_symlink(root.Path() / "outside/secret.htm", root.Path() / "src/abs_out.htm");
    // lchown changes the link itself; chown would follow it and give away the file outside.
    for (const char* file : {"src", "src/index.htm", "src/tool", "src/abs_out.htm"})
        ASSERT_EQ(::lchown((root / file).c_str(), kNobody, kNobody), 0) << file;
    const auto special = fs::perms::set_uid | fs::perms::set_gid;
    // Set after the change of owner, because on Linux that change clears the set-uid bit and the
    // test would then prove nothing.
    fs::permissions(root.Path() / "src/tool", fs::perms::owner_all | fs::perms::others_exec | special);

    const auto result = RunProgram(kTool, {root / "src", root / "dst"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // The mode is compared as a whole: 06701 in the source must become 0701, so the ordinary bits
    // stay and both special ones go.
    EXPECT_EQ(fs::status(root.Path() / "dst/tool").permissions(), fs::perms::owner_all | fs::perms::others_exec);
    // The link arrives as a link. Had it been followed, a regular file with root's text would
    // stand here.
    EXPECT_TRUE(fs::is_symlink(root.Path() / "dst/abs_out.htm"));
}

TEST_F(ConvertToolTest, MissingSourceIsBadUsage)
{
    EXPECT_EQ(RunProgram(kTool, {root / "nothing", root / "dst"}).ExitCode, 2);
}

// An empty path is bad usage on either side, and must not be taken for the current folder.
TEST_F(ConvertToolTest, AnEmptySourceOrDestIsBadUsage)
{
    WriteSite();
    EXPECT_EQ(RunProgram(kTool, {root / "src", ""}).ExitCode, 2);
    EXPECT_EQ(RunProgram(kTool, {"", root / "dst"}).ExitCode, 2);
    EXPECT_FALSE(fs::exists(root.Path() / "dst"));
}

// The arguments are well formed and it is the system that refuses, so the exit code is 1 and not
// 2. A regular file stands where a parent folder is needed, which gives the reason "Not a
// directory".
TEST_F(ConvertToolTest, ADestThatCannotBeCreatedStopsTheRunWithTheReason)
{
    WriteSite();
    root.Write("file", "not a folder");
    const auto result = RunProgram(kTool, {root / "src", root / "file/dst"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_THAT(result.Err, HasSubstr("Cannot create folder " + (root / "file/dst") + ": Not a directory"));
    EXPECT_EQ(root.Read("src/index.htm"), kPage);
}

// The run converts the pages it brings along, not whatever pages it finds in the destination.
TEST_F(ConvertToolTest, LeavesPagesThatWereInDestBeforeByteForByte)
{
    WriteSite();
    root.Write("dst/earlier.htm", kPage);
    const auto result = RunProgram(kTool, {root / "src", root / "dst"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(root.Read("dst/earlier.htm"), kPage);
}

TEST_F(ConvertToolTest, RefusesADestThatAnotherRunIsWriting)
{
    WriteSite();
    // Held by the test's own process while the tool runs as another one. It must be a named
    // variable: a temporary would be gone before the tool starts.
    const TRunClaim otherRun(root / "dst");
    // The destination lies below the claimed folder, so a claim has to cover what is beneath it,
    // and the message names the claimed folder, not the one asked for.
    const auto result = RunProgram(kTool, {root / "src", root / "dst/sub"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err,
        "quillory-convert: Destination directory is in use by another conversion, into " + root / "dst" + ".\n");
    EXPECT_FALSE(fs::exists(root.Path() / "dst/sub"));
    EXPECT_FALSE(fs::exists(root.Path() / "dst/index.htm"));
}

// The 200 KiB picture cannot fit on a 64 KiB disk. The small page would fit but is not written
// either, so the last line counts one file not copied and one page not written.
TEST_F(ConvertToolTest, AFullDiskStopsTheCopyWithTheSystemsReason)
{
    testing::SmallDisk disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no right to mount a small disk here";
    root.Write("src/a.htm", kPage);
    root.Write("src/b.gif", std::string(200 * 1024, 'x'));
    const auto result = RunProgram(kTool, {root / "src", disk / "dst"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "quillory-convert: Cannot write " + (disk / "dst/b.gif") + ": No space left on device\n");
    // The page held back for the conversion is not tried on the full disk.
    EXPECT_EQ(result.Out, "Converted 0 of 1 page, copied 0 files, 1 file not copied, 1 page not written.\n");
    EXPECT_EQ(root.Read("src/a.htm"), kPage);
}

TEST_F(ConvertToolTest, RunningOutOfMemoryOnAPageIsAnErrorForThatPage)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitized converter reserves more address space than any such limit leaves";
#endif
    // The page is read and joined far beyond what the limit leaves.
    root.Write("src/big.htm", "<html>\n<body>\n" + std::string(48 << 20, 'x') + "\n");
    // The limit of 96 MiB covers the whole address space of the tool. The text of 48 MiB and a
    // single second copy of it would use that up, with nothing left for the program itself.
    const auto result = RunProgram("prlimit", {"--as=" + std::to_string(96 << 20), "--", kTool, root / "src", root / "dst"});
    EXPECT_EQ(result.ExitCode, 1);
    // The failure must end as a message that names the page, with exit code 1, and not as a crash.
    EXPECT_EQ(result.Err, "quillory-convert: Not enough memory to convert " + (root / "dst/big.htm") + "\n");
}

TEST_F(ConvertToolTest, ThePageOfTheLargestSizeAFileCanHaveIsCopiedAsItIs)
{
    testing::SmallDisk disk(64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no right to mount a small disk here";
    ASSERT_TRUE(disk.WriteEndlessFile("src/endless.htm"));
    // Source and destination share the 64 KiB disk, so the copy can succeed only if the holes of
    // the file are kept as holes.
    const auto result = RunProgram(kTool, {disk / "src", disk / "dst"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, kProgramPrefix + (disk / "dst/endless.htm") + " is larger than 256 MB: copied unconverted\n");
    // This compares lengths, not used space, so a copy cut short would be noticed.
    EXPECT_EQ(fs::file_size(disk / "dst/endless.htm"), fs::file_size(disk / "src/endless.htm"));
}

// Makes @p path a file of @p size bytes that holds only @p head and holes;
// false where the file system cannot hold such a file.
bool WriteSparseFile(const fs::path& path, const std::string& head, off_t size)
{
    fs::create_directories(path.parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Each step runs only if the one before it worked. ftruncate then moves the end of the file
    // far past the head; the gap reads as zeros and takes no blocks where holes are supported.
    const bool made =
        fd >= 0 && ::write(fd, head.data(), head.size()) == std::ssize(head) && ::ftruncate(fd, size) == 0;
    // The descriptor is closed also when writing or extending failed; only a failed open leaves
    // nothing to close.
    if (fd >= 0)
        ::close(fd);
    return made;
}

// The bytes the file at @p path takes on its disk.
off_t DiskUsage(const fs::path& path)
{
    struct stat st {};
    // st_blocks counts units of 512 bytes, whatever block size the file system uses. A failed stat
    // gives -1, which passes as small, so the test asks for the file's length first, and that
    // throws for a missing file.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<off_t>(st.st_blocks) * 512 : -1;
}

TEST_F(ConvertToolTest, CopiesSparseFilesWithTheirHolesAndConvertsThePagesAfterAHugeOne)
{
    // The type is set before the shift because 2 << 30 is 2147483648, one more than a 32-bit int
    // can hold.
    constexpr off_t kTwoGigabytes = off_t{2} << 30;
    constexpr off_t kHundredGigabytes = off_t{100} << 30;
    // Both files are made before the usage is measured. More than 1 MiB on disk for a file with a
    // six-byte head means that the holes were filled in, and then the test has nothing to check.
    if (!WriteSparseFile(root.Path() / "src/a-huge.htm", kPage, kHundredGigabytes)
        || !WriteSparseFile(root.Path() / "src/picture.bin", "GIF89a", kTwoGigabytes)
        || DiskUsage(root.Path() / "src/picture.bin") > (1 << 20))
        GTEST_SKIP() << "the file system here holds no sparse files";
    root.Write("src/b.htm", kPage);
    root.Write("src/sub/c.htm", kPage);

    const auto result = RunProgram(kTool, {"--animation=off", root / "src", root / "dst"});

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, kProgramPrefix + (root / "dst/a-huge.htm") + " is larger than 256 MB: copied unconverted\n");
    // The three pages are a-huge.htm, b.htm and sub/c.htm. The huge one is copied but not
    // converted, so two of three are converted, and with picture.bin four files are copied.
    EXPECT_EQ(result.Out, "Converted 2 of 3 pages, copied 4 files, 1 page left unconverted.\n");
    EXPECT_EQ(root.Read("dst/sub/c.htm"), root.Read("dst/b.htm"));
    EXPECT_NE(root.Read("dst/b.htm"), kPage);
    for (const auto& [name, size] :
        {std::pair{"a-huge.htm", kHundredGigabytes}, std::pair{"picture.bin", kTwoGigabytes}}) {
        EXPECT_EQ(fs::file_size(root.Path() / "dst" / name), static_cast<std::uintmax_t>(size)) << name;
        EXPECT_LE(DiskUsage(root.Path() / "dst" / name), 1 << 20) << name << " keeps its holes";
    }
    // Only the first bytes are read, as many as kPage has; reading the file whole would mean 100
    // GiB. Line feeds in them show that the huge page was left as it was.
    std::ifstream head(root.Path() / "dst/a-huge.htm", std::ios::binary);
    std::string start(std::strlen(kPage), '\0');
    head.read(start.data(), std::ssize(start));
    EXPECT_EQ(start, kPage);
}

struct ToolFailureCase {
    const char* name;
    // Runs after the test has written its three source files, so it can change their permissions
    // or set up dst beforehand.
    void (*Prepare)(const testing::TempFolder& root);
    /// "Cannot read " or "Cannot write ", and a path below the test's folder.
    std::vector<std::pair<const char*, const char*>> Errors;
    // Compared with the whole of standard output, so nothing else may be printed there.
    const char* Counts;
};

class ConvertToolFailure : public ConvertToolTest, public ::testing::WithParamInterface<ToolFailureCase> {};

TEST_P(ConvertToolFailure, NamesEachFileOnTheSideThatFailedAndEndsWithTheCounts)
{
    root.Write("src/a.htm", kPage);
    root.Write("src/pic.gif", "GIF89a");
    root.Write("src/sub/b.htm", kPage);
    GetParam().Prepare(root);
    // Root is not held back by permission bits, so the tool run plainly as root would meet none of
    // the failures prepared above. The command therefore comes from HoldingPermissions.
    const auto command = testing::HoldingPermissions(kTool, {root / "src", root / "dst"});
    const auto result = RunProgram(command.Program, command.Args);

    EXPECT_EQ(result.ExitCode, 1);
    for (const auto& [failed, path] : GetParam().Errors)
        EXPECT_THAT(result.Err, HasSubstr(kProgramPrefix + failed + (root / path) + ": ")) << path;
    // One line for each expected error and no more. Together with the loop above this rules out
    // repeated and unexpected messages.
    EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), std::ssize(GetParam().Errors)) << result.Err;
    EXPECT_EQ(result.Out, GetParam().Counts);
}

// An unreadable page still counts among the pages, since its folder lists it: one of two
// converted. What lies in an unreadable folder is not known to the run, so there the totals cover
// a.htm and pic.gif alone and the folder is counted by itself.
INSTANTIATE_TEST_SUITE_P(Files, ConvertToolFailure,
    ::testing::Values(ToolFailureCase{"UnreadableSourceFiles",
                          [](const testing::TempFolder& root) {
                              fs::permissions(root.Path() / "src/pic.gif", fs::perms::none);
                              fs::permissions(root.Path() / "src/sub/b.htm", fs::perms::none);
                          },
                          {{"Cannot read ", "src/pic.gif"}, {"Cannot read ", "src/sub/b.htm"}},
                          "Converted 1 of 2 pages, copied 1 file, 2 files not copied.\n"},
        ToolFailureCase{"UnreadableSourceFolder",
            [](const testing::TempFolder& root) { fs::permissions(root.Path() / "src/sub", fs::perms::none); },
            {{"Cannot read folder ", "src/sub"}}, "Converted 1 page, copied 2 files, 1 folder not read.\n"},
        ToolFailureCase{"UnwritableDestination",
            [](const testing::TempFolder& root) {
                // The folder has to exist before it loses its write permission. Read and execute
                // remain, so the tool can look into it but create nothing.
                fs::create_directories(root.Path() / "dst");
                fs::permissions(root.Path() / "dst", fs::perms::owner_read | fs::perms::owner_exec);
            },
            {{"Cannot write ", "dst/pic.gif"}, {"Cannot write ", "dst/sub"}, {"Cannot write ", "dst/a.htm"},
                {"Cannot write ", "dst/sub/b.htm"}},
            "Converted 0 of 1 page, copied 0 files, 4 files not copied.\n"},
        ToolFailureCase{"UnwritablePages",
            [](const testing::TempFolder& root) {
                // Only the subfolder is closed, and it exists already, so the failure falls on the
                // page inside it while a.htm and pic.gif go through.
                fs::create_directories(root.Path() / "dst/sub");
                fs::permissions(root.Path() / "dst/sub", fs::perms::owner_read | fs::perms::owner_exec);
            },
            {{"Cannot write ", "dst/sub/b.htm"}}, "Converted 1 page, copied 2 files, 1 file not copied.\n"}),
    testing::CaseName);

/// Pages of the site the signal tests cancel: enough that a run takes a while.
constexpr std::size_t kSitePages = 20000;

/// The numbers in the converter's last line, in order.
std::vector<std::size_t> Numbers(const std::string& out)
{
    std::vector<std::size_t> numbers;
    // The search starts before the final line break, so it finds the end of the line above. If
    // there is only one line it gives npos, and adding 1 wraps to 0, which takes the whole text.
    const std::string line = out.substr(out.rfind('\n', out.size() - 2) + 1);
    for (std::size_t at = 0; (at = line.find_first_of("0123456789", at)) != std::string::npos;) {
        std::size_t length = 0;
        // stoul reports how many characters it used, and the search goes on behind them.
        // "Converted 12 of 20000 pages, copied 40 files, 19988 pages not written." gives 12,
        // 20000, 40, 19988.
        numbers.push_back(std::stoul(line.substr(at), &length));
        at += length;
    }
    return numbers;
}

/// Files in @p folder and below whose names end in @p ending.
std::size_t FilesEndingIn(const fs::path& folder, const std::string& ending)
{
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A name that is nothing but the ending does not count; there must be something before it.
        if (name.size() > ending.size() && name.ends_with(ending))
            ++count;
    }
    return count;
}

struct SignalCase {
    const char* name;
    /// A file named so appears in the destination when the run is in the phase.
    const char* Ending;
};

// Making 20000 pages takes time, so the site is built once before the first case and deleted after
// the last. It is static for that reason, and the cases may read it but must not change it.
class ConvertToolSignal : public ::testing::TestWithParam<SignalCase> {
protected:
    static void SetUpTestSuite() { site_ = new testing::TSmallSite(kSitePages); }
    static void TearDownTestSuite()
    {
        delete site_;
        site_ = nullptr;
    }

    static testing::TSmallSite* site_;
};

testing::TSmallSite* ConvertToolSignal::site_ = nullptr;

TEST_P(ConvertToolSignal, CancelsAfterTheFilesAtHandWritesNoHeldBackPageAndCounts)
{
    // Named after the case, because a destination shared by both would already hold the file that
    // the second one waits for.
    const fs::path dest = *site_ / (std::string("dst-") + GetParam().name);
    testing::RunningProgram run(kTool, {*site_ / "src", dest});
    const fs::path first = dest / "part0" / (std::string("page0") + GetParam().Ending);
    // The tool is a separate process, and the file's appearance is the sign that it has reached
    // the phase. The picture shows up while files are copied, the page only once converted pages
    // are written.
    while (!fs::exists(first))
        std::this_thread::yield();
    run.Signal(SIGINT);
    const auto result = run.Wait();

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "quillory-convert: cancelled\n");
    EXPECT_THAT(result.Out,
        ::testing::MatchesRegex("Converted [0-9]+ of [0-9]+ pages, copied [0-9]+ files?(, [0-9]+ files? not "
                                "reached)?, [0-9]+ pages? not written\\.\n"));
    const std::vector<std::size_t> counts = Numbers(result.Out);
    // There are four numbers at least: pages converted, pages in all, files copied and pages not
    // written. A count of files not reached may stand before the last, so the last is read with
    // back() and not by a fixed index.
    ASSERT_GE(counts.size(), 4u) << result.Out;
    // Counted against the whole site, also when the copy had not come to
    // most of it; every page on the disk is converted, and the pages counted
    // as not written are not there.
    EXPECT_EQ(counts[1], kSitePages);
    EXPECT_EQ(FilesEndingIn(dest, ".htm"), counts[0]);
    EXPECT_EQ(counts[0] + counts.back(), counts[1]);
    // If all pages were converted, the signal came too late and the case tested no cancelling.
    EXPECT_LT(counts[0], kSitePages);
    // The file being written when the signal came must be finished or removed, not left under its
    // temporary name.
    for (const auto& entry : fs::recursive_directory_iterator(dest))
        EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Phases, ConvertToolSignal,
    ::testing::Values(SignalCase{"WhileCopying", ".gif"}, SignalCase{"WhileConverting", ".htm"}), testing::CaseName);

TEST(ConvertToolStdinTest, ReportsStandardInputThatCannotBeRead)
{
    testing::TempFolder folder;
    // The braces hold the input text, a path to use as standard input and a path for standard
    // output. A folder can be opened for reading, so the failure comes only when the tool reads
    // from it.
    const auto result = testing::RunningProgram(kTool, {"--stdin"}, {{}, folder.Path().string(), {}}).Wait();
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "quillory-convert: cannot read standard input: Is a directory\n");
}

TEST(ConvertToolStdinTest, ReportsStandardOutputThatCannotBeWritten)
{
    for (const char* option : {"--stdin", "--help", "--version"}) {
        // On Linux each write to /dev/full fails for lack of space. The help and version texts are
        // short enough to stay in a buffer, so the tool must notice an error that may come only
        // when it is flushed.
        const auto result = testing::RunningProgram(kTool, {option}, {"<html>\n<body>\n", {}, "/dev/full"}).Wait();
        EXPECT_EQ(result.ExitCode, 1) << option;
        EXPECT_EQ(result.Err, "quillory-convert: cannot write standard output: No space left on device\n") << option;
    }
}

TEST(ConvertToolStdinTest, ConvertsOnePageFromStandardInput)
{
    const auto page = RunProgram(kTool, {"--stdin", "--animation=off", "--links=None"}, "<html>\n<body>\nA\nB");
    EXPECT_EQ(page.ExitCode, 0);
    // The input has no final line break, but the converted page ends with CR LF.
    EXPECT_EQ(page.Out, "<html>\r\n<body>\r\nA B\r\n");
    const auto other = RunProgram(kTool, {"--stdin"}, "not a page\n");
    // Text without markup passes through as it came, with its LF.
    EXPECT_EQ(other.Out, "not a page\n");
    const auto current =
        RunProgram(kTool, {"--stdin", "--target=current", "--animation=off", "--links=None"}, "<html>\n<body>\nA\nB");
    EXPECT_EQ(current.Out, "<html>\n<body>\nA\nB");
}

TEST_F(ConvertToolTest, PreviewsOnePageInAFolderOfItsOwnWhoseAddressesReachTheSource)
{
    const std::string page = "<!DOCTYPE html>\n<html>\n<HEAD><title>T</title><link rel=stylesheet href=s.css></HEAD>\n"
                             "<body><h1>Hi</h1><img src=p.gif></body></html>\n";
    root.Write("my site/index.htm", page);
    // Sends the tool's temporary folder below the test's own, where the location of the preview
    // can be checked.
    const testing::ScopedVariable temp("TMPDIR", root.Path().c_str());
    // The same options go to the preview and to the --stdin run that supplies the expected text,
    // so the two can differ only in what the preview adds.
    const std::vector<std::string> effects{"--target=current", "--skip=nav", "--animation=spiral"};
    std::vector<std::string> args = effects;
    args.push_back("--preview=" + (root / "my site/index.htm"));
    const auto result = RunProgram(kTool, args);
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The tool prints the path of the copy and a line break; the last character is cut off to get
    // the path.
    const fs::path copy = result.Out.substr(0, result.Out.size() - 1);
    EXPECT_EQ(result.Out.back(), '\n');
    EXPECT_EQ(copy.filename(), "index.htm");
    // Two levels up must be the temporary folder: the copy lies in a new folder made directly
    // below it.
    EXPECT_EQ(copy.parent_path().parent_path(), root.Path());

    // The page as converted, with a base element right after the head tag.
    args = effects;
    args.push_back("--stdin");
    std::string expected = RunProgram(kTool, args, page).Out;
    const std::string head = "<HEAD>";
    // The base address ends in a slash and has the space as %20, so s.css and p.gif are looked up
    // beside the source page and not beside the copy. The capitals of <HEAD> can be searched for
    // because this target keeps the page's own text.
    expected.insert(
        expected.find(head) + head.size(), "<base href=\"file://" + root.Path().string() + "/my%20site/\">");
    EXPECT_EQ(root.Read(fs::relative(copy, root.Path()).string()), expected);
    EXPECT_EQ(root.Read("my site/index.htm"), page);
}

TEST_F(ConvertToolTest, LeavesNoPreviewFolderForAFileThatIsNoWebPage)
{
    root.Write("notes.htm", "just words\n");
    const testing::ScopedVariable temp("TMPDIR", root.Path().c_str());
    // The path is a separate argument here, while the test above joins it with an equals sign;
    // both forms have to work.
    const auto result = RunProgram(kTool, {"--target=current", "--preview", root / "notes.htm"});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "quillory-convert: " + (root / "notes.htm") + " is no web page\n");
    // TMPDIR points at this folder, so notes.htm as its only entry shows that no preview folder
    // stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), fs::directory_iterator()), 1);
}

TEST(ConvertToolInfoTest, AnswersHelpAndVersion)
{
    EXPECT_THAT(RunProgram(kTool, {"--help"}).Out, HasSubstr("Usage: quillory-convert [OPTION]... SOURCE DEST"));
    EXPECT_EQ(RunProgram(kTool, {"--version"}).Out, "quillory-convert 1.0.0.4\n");
}

} // namespace
} // namespace quillory
