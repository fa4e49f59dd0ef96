/*
 * Copies the entries of one folder that match a pattern, with everything below them, into another
 * folder. ShellCopy first has CopyPlanner read the whole source tree into a flat list of steps,
 * then carries them out in order, so files it creates cannot turn up as new sources and the total
 * is known from the start. A failed step is reported and the run goes on, unless the disk or quota
 * is full. Folders are made, links recreated and files copied through TAtomicFile.
 */
#include "platform/ShellCopy.h"

#include "platform/AtomicFile.h"
#include "platform/CreationMask.h"
#include "platform/DirectorySearch.h"
#include "platform/FileDescriptor.h"
#include "platform/FolderReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

namespace quillory {

namespace {

struct CopyStep {
    TEntryKind kind;
    std::string from;
    std::string to;
};

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // A folder that already ends in a slash, such as "/", gets no second one.
    return (!folder.empty() && folder.back() == '/') ? folder + name : folder + "/" + name;
}

[[noreturn]] void ThrowSystemError(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// Turns entries into steps depth first, with a folder's own step ahead of those for its contents,
// since the copy can only put files into a folder that exists.
class CopyPlanner {
public:
    using TReport = std::function<void(const TCopyFailure&)>;

    CopyPlanner(const struct stat& toFolder, TReport report)
        : toFolder_(toFolder)
        , report_(std::move(report))
    {
    }

    void Add(const std::string& from, const std::string& to, TEntryKind kind)
    {
        if (kind == TEntryKind::Folder)
            AddFolder(from, to);
        else
            steps_.push_back({kind, from, to});
    }

    const std::vector<CopyStep>& Steps() const { return steps_; }

private:
    void AddFolder(const std::string& from, const std::string& to)
    {
        TFolderContents contents;
        try {
            contents = ReadFolder(from, false);
        } catch (const std::system_error& error) {
            // An unreadable folder is still created, empty, at the destination, and the failure is
            // reported.
            steps_.push_back({TEntryKind::Folder, from, to});
            report_({from, false, error.code()});
            return;
        }
        if (contents.Device == toFolder_.st_dev && contents.Inode == toFolder_.st_ino)
            return;
        steps_.push_back({TEntryKind::Folder, from, to});
        for (const auto& entry : contents.Entries)
            Add(JoinPath(from, entry.Name), JoinPath(to, entry.Name), entry.Kind);
    }

    struct stat toFolder_;
    TReport report_;
    std::vector<CopyStep> steps_;
};

[[noreturn]] void ThrowCopyFailed(const std::string& path, bool writing)
{
    throw ECopyFailed({path, writing, std::error_code(errno, std::generic_category())});
}

void CopyBytes(int from, int to, const std::string& fromPath, const std::string& toPath)
{
    // The kernel copies without a trip through this process when it can.
    for (;;) {
        // Null offsets make the call use and advance both file positions. If it gives up partway,
        // the read loop below goes on from the same place.
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // These codes mean that the kernel or file system cannot do this kind of copy, not
            // that the data is bad, so plain reads and writes take over.
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
                break;
            // The source opened and stood still: what fails here is the writing.
            ThrowCopyFailed(toPath, true);
        }
    }
    std::vector<char> chunk(1 << 17);
    for (;;) {
        const ssize_t n = ::read(from, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowCopyFailed(fromPath, false);
        }
        if (n == 0)
            return;
        // write may take fewer bytes than asked, so the loop resumes after those already written.
        for (ssize_t written = 0; written < n;) {
            const ssize_t w = ::write(to, chunk.data() + written, static_cast<std::size_t>(n - written));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                ThrowCopyFailed(toPath, true);
            }
            written += w;
        }
    }
}

std::string ReadLink(const std::string& path)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            ThrowSystemError("readlink " + path);
        // readlink cuts a long target short without an error. A result that fills the buffer may
        // be cut, so a target of 256 bytes is read again with 512.
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

void CopyLink(const std::string& from, const std::string& to)
{
    std::string target;
    try {
        target = ReadLink(from);
    } catch (const std::system_error& error) {
        throw ECopyFailed({from, false, error.code()});
    }
    if (::symlink(target.c_str(), to.c_str()) == 0)
        return;
    struct stat st {};
    // An existing file or link at the destination gives way to the new link; a folder does not and
    // makes the copy fail.
    if (errno != EEXIST || ::lstat(to.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || ::unlink(to.c_str()) != 0
        || ::symlink(target.c_str(), to.c_str()) != 0)
        ThrowCopyFailed(to, true);
}

// Returns the folder's permission bits.
mode_t MakeFolder(const std::string& to)
{
    // mkdir applies the umask, so the bits are computed the same way: with umask 022 the result is
    // 0755.
    if (::mkdir(to.c_str(), 0777) == 0)
        return 0777 & ~CreationMask();
    struct stat st {};
    if (errno != EEXIST || ::lstat(to.c_str(), &st) != 0)
        ThrowSystemError("mkdir " + to);
    // A link is removed and a real folder made in its place, or the files below would be written
    // wherever the link leads.
    if (S_ISLNK(st.st_mode)) {
        if (::unlink(to.c_str()) != 0 || ::mkdir(to.c_str(), 0777) != 0)
            ThrowSystemError("mkdir " + to);
        return 0777 & ~CreationMask();
    }
    if (!S_ISDIR(st.st_mode)) {
        // The lstat above succeeded, so the reason for the refusal is set by hand.
        errno = EEXIST;
        ThrowSystemError("mkdir " + to);
    }
    // Only a folder that was there before can hold what a killed run left.
    RemoveTemporaryFiles(to);
    return st.st_mode & 07777;
}

} // namespace

bool MeansFull(const std::error_code& code)
{
    // A used-up quota counts as full too, because it stops further files just the same.
    return code == std::errc::no_space_on_device || code.value() == EDQUOT;
}

std::string FailureMessage(const TCopyFailure& failure)
{
    return (failure.Writing ? "Cannot write " : "Cannot read ") + failure.Path + ": " + failure.Reason.message();
}

// The base is built before the member, so the failure is still whole when its message is made and
// is moved from only afterwards.
ECopyFailed::ECopyFailed(TCopyFailure failure)
    : std::system_error(failure.Reason, FailureMessage(failure))
    , failure_(std::move(failure))
{
}

void CopyFileAtomically(const std::string& from, const std::string& to)
{
    // Never blocks on a FIFO that stands where a file was expected.
    const TFileDescriptor source(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!source.IsOpen() || ::fstat(source.get(), &st) != 0)
        ThrowCopyFailed(from, false);
    if (!S_ISREG(st.st_mode))
        throw ECopyFailed({from, false, std::make_error_code(std::errc::not_supported)});
    std::optional<TAtomicFile> target;
    try {
        // The target gets the source's permission bits, whatever bits a file already there has.
        target.emplace(to, st.st_mode & 07777);
    } catch (const std::system_error& error) {
        throw ECopyFailed({to, true, error.code()});
    }
    CopyBytes(source.get(), target->Descriptor(), from, to);
    try {
        // Passes false to skip the fsync, so a return from here does not mean that the bytes have
        // reached the disk.
        target->Commit(false);
    } catch (const std::system_error& error) {
        throw ECopyFailed({to, true, error.code()});
    }
}

TCopyResult ShellCopy(const std::string& fromPattern, const std::string& toFolder, const TCopyObserver& observer)
{
    TCopyResult result;
    const auto report = [&](const TCopyFailure& failure) {
        ++result.Errors;
        result.Failures.push_back(failure);
        if (observer.OnError)
            observer.OnError(FailureMessage(failure));
    };

    std::error_code ec;
    // Made before planning, because the planner needs the folder's device and inode to leave it
    // out of the copy.
    std::filesystem::create_directories(toFolder, ec);
    struct stat toStat {};
    if (ec || ::stat(toFolder.c_str(), &toStat) != 0) {
        report({toFolder, true, ec ? ec : std::error_code(errno, std::generic_category())});
        return result;
    }
    RemoveTemporaryFiles(toFolder);

    const auto slash = fromPattern.find_last_of('/');
    const std::string sourceFolder = slash == std::string::npos ? "./" : fromPattern.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? fromPattern : fromPattern.substr(slash + 1);

    CopyPlanner planner(toStat, report);
    TFolderContents top;
    try {
        top = ReadFolder(sourceFolder, true);
    } catch (const std::system_error& error) {
        report({sourceFolder, false, error.code()});
        return result;
    }
    // The pattern applies to this top level only; CopyPlanner takes everything inside a matching
    // folder.
    for (const auto& entry : top.Entries) {
        if (WildcardMatches(pattern, entry.Name))
            planner.Add(sourceFolder + entry.Name, JoinPath(toFolder, entry.Name), entry.Kind);
    }

    const auto& steps = planner.Steps();
    const size_t total = std::count_if(
        steps.begin(), steps.end(), [](const CopyStep& step) { return step.kind != TEntryKind::Folder; });

    size_t done = 0;
    for (const auto& step : steps) {
        if (step.kind != TEntryKind::Folder) {
            // Asked before each file or link, with the number already dealt with: three files give
            // 0, 1 and 2 of 3. Returning false ends the run and keeps what was copied so far.
            if (observer.OnProgress && !observer.OnProgress(step.to, done, total)) {
                result.Cancelled = true;
                return result;
            }
            // Counts attempts, so failed and held back files move the progress on as well, unlike
            // FilesCopied.
            ++done;
        }
        try {
            switch (step.kind) {
            case TEntryKind::Folder:
                result.Entries.push_back({TCopiedEntry::TKind::Folder, step.from, step.to, MakeFolder(step.to)});
                break;
            case TEntryKind::Link:
                CopyLink(step.from, step.to);
                result.Entries.push_back({TCopiedEntry::TKind::Link, step.from, step.to});
                ++result.FilesCopied;
                break;
            case TEntryKind::File:
                if (observer.HoldsBack && observer.HoldsBack(step.to.substr(step.to.rfind('/') + 1))) {
                    // The file is not copied, but its entry is recorded so that the caller can
                    // deal with it later.
                    result.Entries.push_back({TCopiedEntry::TKind::HeldBack, step.from, step.to});
                    break;
                }
                [[fallthrough]];
            case TEntryKind::Other:
                // Other entries come here too; CopyFileAtomically refuses whatever is not a
                // regular file, which is then reported as a failed read.
                CopyFileAtomically(step.from, step.to);
                result.Entries.push_back({TCopiedEntry::TKind::File, step.from, step.to});
                ++result.FilesCopied;
                break;
            }
        } catch (const std::system_error& e) {
            // ECopyFailed knows which path failed and whether reading or writing did; a plain
            // system_error carries only the code.
            const auto* copy = dynamic_cast<const ECopyFailed*>(&e);
            // What fails outside the file copy is making the folder.
            const TCopyFailure failure = copy != nullptr ? copy->Failure() : TCopyFailure{step.to, true, e.code()};
            report(failure);
            // Every later file would fail the same way, and leave nothing useful.
            if (MeansFull(e.code())) {
                result.StoppedBy = FailureMessage(failure);
                return result;
            }
        }
    }
    return result;
}

} // namespace quillory
