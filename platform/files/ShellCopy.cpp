/*
 * Copies the matching entries of one folder, with their subtrees, into another in two passes. A
 * planner reads the source depth first into a list of steps, each folder ahead of what it holds,
 * and CopyBetween then counts the steps and carries them out in that order, since a parent must
 * stand before its entries can be made. Each step resolves its relative path afresh from the two
 * root descriptors. The helpers throw on failure; the loop turns each system_error into a recorded
 * failure and goes on, unless the destination is full.
 */
#include "platform/files/ShellCopy.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/DirectorySearch.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FolderPlace.h"
#include "platform/files/FolderReader.h"
#include "platform/files/OpenBeneath.h"
#include "platform/files/PathParts.h"
#include "platform/files/SystemError.h"
#include "platform/process/CreationMask.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace quillory {

namespace {

// One entry to make, named by its path below both roots. The planner leaves heldBack false;
// CopyBetween settles it before the first write.
struct CopyStep {
    TEntryKind kind;
    std::string relative;
    bool heldBack = false; ///< a file the observer holds back
};

[[noreturn]] void ThrowCopyFailed(const std::string& path, bool writing)
{
    throw ECopyFailed({path, writing, std::error_code(errno, std::generic_category())});
}

// Sorts by the Folder flag, which only an unreadable source folder carries: a destination folder
// that cannot be made counts in Errors.
void Record(TCopyResult& result, const TCopyObserver& observer, const TCopyFailure& failure)
{
    ++(failure.Folder ? result.FoldersNotRead : result.Errors);
    result.Failures.push_back(failure);
    if (observer.OnError)
        observer.OnError(FailureMessage(failure));
}

// Keeps a reference to the folders, so it must not outlive them, but its own copy of the
// destination's status.
class CopyPlanner {
public:
    using TReport = std::function<void(const TCopyFailure&)>;

    CopyPlanner(const TCopyFolders& folders, const struct stat& toFolder, TReport report)
        : folders_(folders), toFolder_(toFolder), report_(std::move(report))
    {
    }

    void Add(const std::string& relative, TEntryKind kind)
    {
        if (kind == TEntryKind::Folder)
            AddFolder(relative);
        else
            steps_.push_back({kind, relative});
    }

    // Moves the list out, so call it once, after the last Add.
    std::vector<CopyStep> TakeSteps() { return std::move(steps_); }

private:
    void AddFolder(const std::string& relative)
    {
        TFolderContents contents;
        try {
            // The descriptor is a temporary of this statement, so the recursion below does not
            // hold one for each level.
            contents = ReadFolder(OpenBeneath(folders_.FromFd, relative, O_RDONLY | O_DIRECTORY).get());
        } catch (const std::system_error& error) {
            // The folder keeps its step although its contents are unknown, so the copy still makes
            // it, empty if it is new.
            steps_.push_back({TEntryKind::Folder, relative});
            report_({JoinPath(folders_.From, relative), false, error.code(), true});
            return;
        }
        // Device and inode identify the destination whatever path leads to it: when /a is copied
        // into /a/b, b and all below it get no step, while its siblings do.
        if (contents.Device == toFolder_.st_dev && contents.Inode == toFolder_.st_ino)
            return;
        steps_.push_back({TEntryKind::Folder, relative});
        for (const auto& entry : contents.Entries)
            Add(relative + "/" + entry.Name, entry.Kind);
    }

    const TCopyFolders& folders_;
    struct stat toFolder_;
    TReport report_;
    std::vector<CopyStep> steps_;
};

std::string ReadLinkAt(int folderFd, const std::string& name)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlinkat(folderFd, name.c_str(), target.data(), target.size());
        if (n < 0)
            ThrowSystemError("readlink " + name);
        // readlinkat cuts a long target short without an error, so a full buffer may hold only
        // part of it. A target of 256 bytes fills the first buffer and is read again with 512,
        // where 256 < 512 shows that it is whole.
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Takes the entry @p relative just made in the open folder @p parentFd out
// again, and throws, when that folder was moved away from its place.
void ConfirmMade(int toFd, const std::string& relative, int parentFd, bool movable)
{
    if (!movable)
        return;
    const std::string name(LastNameOf(relative));
    struct stat made {};
    // Not following links matters here: for a link just made, the status must be that of the link,
    // not of its target.
    if (::fstatat(parentFd, name.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0)
        ThrowSystemError("stat " + name);
    ConfirmPlaced({toFd, std::string(ParentOf(relative)), true}, parentFd, name, made);
}

// Only a failure to read the source link is wrapped with the source's path. A plain system_error
// from the destination side passes through, and CopyBetween reports it against the destination.
void CopyLink(const TCopyFolders& folders, const std::string& relative, bool movable)
{
    const std::string name(LastNameOf(relative));
    std::string target;
    try {
        target = ReadLinkAt(OpenParentBeneath(folders.FromFd, relative).get(), name);
    } catch (const std::system_error& error) {
        throw ECopyFailed({JoinPath(folders.From, relative), false, error.code()});
    }
    const TFileDescriptor to = OpenParentBeneath(folders.ToFd, relative);
    struct stat st {};
    // symlinkat does not replace what stands there, so on EEXIST the old entry is removed and the
    // link made again. A folder is left alone, and the link fails instead.
    if (::symlinkat(target.c_str(), to.get(), name.c_str()) != 0
        && (errno != EEXIST || ::fstatat(to.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)
            || ::unlinkat(to.get(), name.c_str(), 0) != 0 || ::symlinkat(target.c_str(), to.get(), name.c_str()) != 0))
        ThrowCopyFailed(JoinPath(folders.To, relative), true);
    ConfirmMade(folders.ToFd, relative, to.get(), movable);
}

// Makes the folder, or takes the one that stands there, and returns its
// status.
struct stat MakeFolder(int toFd, const std::string& relative, bool movable)
{
    const TFileDescriptor parent = OpenParentBeneath(toFd, relative);
    const std::string name(LastNameOf(relative));
    struct stat st {};
    const auto made = [&] {
        if (::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            ThrowSystemError("stat " + name);
        ConfirmMade(toFd, relative, parent.get(), movable);
        return st;
    };
    // Trying mkdirat before looking tells a new folder from one that stood there without a gap
    // between check and creation. The umask still narrows 0777.
    if (::mkdirat(parent.get(), name.c_str(), 0777) == 0)
        return made();
    if (errno != EEXIST || ::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        ThrowSystemError("mkdir " + name);
    // A link gives way to a real folder even when it leads to one; going through it would put the
    // contents outside the destination.
    if (S_ISLNK(st.st_mode)) {
        if (::unlinkat(parent.get(), name.c_str(), 0) != 0 || ::mkdirat(parent.get(), name.c_str(), 0777) != 0)
            ThrowSystemError("mkdir " + name);
        return made();
    }
    if (!S_ISDIR(st.st_mode)) {
        // The fstatat before this succeeded, so errno is set by hand to give the exception its
        // reason.
        errno = EEXIST;
        ThrowSystemError("mkdir " + name);
    }
    // Only a folder that was there before can hold what a killed run left.
    RemoveTemporaryFiles(OpenBeneath(parent.get(), name, O_RDONLY | O_DIRECTORY).get());
    // A folder that stood there keeps its permissions and skips ConfirmMade, since nothing was
    // made that would have to be taken out again.
    return st;
}

} // namespace

mode_t CopiedMode(mode_t mode)
{
    // The mask drops the file type too, so a whole st_mode can be passed: 0104755 becomes 0755.
    return mode & 0777;
}

bool MeansFull(const std::error_code& code)
{
    // An exhausted quota counts as full as well. std::errc has no name for it, so the raw value is
    // compared, which relies on the code holding an errno value.
    return code == std::errc::no_space_on_device || code.value() == EDQUOT;
}

std::string FailureMessage(const TCopyFailure& failure)
{
    if (failure.Folder)
        return "Cannot read folder " + failure.Path + ": " + ReasonText(failure.Reason) + "; what it holds is left out";
    return ReadWriteMessage(failure.Path, failure.Writing, failure.Reason);
}

// The base is built before the member, so the reason and message are read before the failure is
// moved from.
ECopyFailed::ECopyFailed(TCopyFailure failure)
    : std::system_error(failure.Reason, FailureMessage(failure))
    , failure_(std::move(failure))
{
}

std::size_t CopyFileBeneath(const TCopyFolders& folders, const std::string& relative, bool movable)
{
    const std::string from = JoinPath(folders.From, relative);
    const std::string to = JoinPath(folders.To, relative);
    TFileDescriptor source;
    struct stat st {};
    try {
        // Opened before anything is created in the destination, so an unreadable source leaves no
        // trace there.
        source = OpenRegularBeneath(folders.FromFd, relative, st);
    } catch (const std::system_error& error) {
        throw ECopyFailed({from, false, error.code()});
    }
    try {
        TAtomicFile target(OpenParentBeneath(folders.ToFd, relative), std::string(LastNameOf(relative)),
            CopiedMode(st.st_mode), folders.Naming, {folders.ToFd, std::string(ParentOf(relative)), movable});
        CopyContents(source.get(), target.Descriptor(), st);
        target.Commit(false);
    } catch (const ECopySide& error) {
        // Copying the contents touches both sides, so this exception says which one failed; any
        // other system_error in this block is charged to the destination.
        throw ECopyFailed({error.Writing() ? to : from, error.Writing(), error.code()});
    } catch (const std::system_error& error) {
        throw ECopyFailed({to, true, error.code()});
    }
    return static_cast<std::size_t>(st.st_size);
}

TCopyResult CopyBetween(const TCopyFolders& folders, std::string_view pattern, const TCopyObserver& observer)
{
    TCopyResult result;
    const auto report = [&](const TCopyFailure& failure) { Record(result, observer, failure); };

    struct stat toStat {};
    // This status serves twice: the planner recognises the destination by it, and it tells whether
    // others may rename what lies directly in it.
    if (::fstat(folders.ToFd, &toStat) != 0) {
        report({folders.To, true, std::error_code(errno, std::generic_category())});
        return result;
    }
    // MakeFolder cleans the folders below but never sees the root, so its leftovers are removed
    // here.
    RemoveTemporaryFiles(folders.ToFd);

    CopyPlanner planner(folders, toStat, report);
    TFolderContents top;
    try {
        top = ReadFolder(folders.FromFd);
    } catch (const std::system_error& error) {
        report({folders.From, false, error.code(), true});
        return result;
    }
    for (const auto& entry : top.Entries) {
        // The pattern is tested on the top names only; below a matching folder everything is
        // taken.
        if (WildcardMatches(pattern, entry.Name))
            planner.Add(entry.Name, entry.Kind);
    }

    std::vector<CopyStep> steps = planner.TakeSteps();
    for (CopyStep& step : steps) {
        if (step.kind == TEntryKind::Folder)
            continue;
        // The observer gets the bare name, without its folder, and is asked about regular files
        // only.
        step.heldBack = step.kind == TEntryKind::File && observer.HoldsBack
            && observer.HoldsBack(std::string(LastNameOf(step.relative)));
        // The two counts do not overlap: of 10 files with 2 held back, 8 are planned and 2 held
        // back, and the total below is 10.
        ++(step.heldBack ? result.HeldBackPlanned : result.FilesPlanned);
    }
    // What the copy never comes to, from @p from on, when it stops there.
    const auto notReached = [&](std::vector<CopyStep>::const_iterator from) {
        for (; from != steps.cend(); ++from) {
            if (from->kind != TEntryKind::Folder)
                ++(from->heldBack ? result.HeldBackNotReached : result.FilesNotReached);
        }
    };
    const size_t total = result.FilesPlanned + result.HeldBackPlanned;

    // Whether others could move each folder away, by its path: then what is
    // put into it is looked for again in its place. The destination itself
    // is where the caller put it.
    std::unordered_map<std::string, bool> movable{{"", false}};
    std::unordered_map<std::string, bool> othersRename{{"", OthersMayRename(toStat)}};
    const auto folderMovable = [&](std::string_view folder) {
        const std::string key(folder);
        // A folder is missing from the map when making it failed; what goes into it then gets the
        // stricter treatment.
        return movable.contains(key) ? movable[key] : true;
    };

    size_t done = 0;
    for (auto at = steps.begin(); at != steps.end(); ++at) {
        const CopyStep& step = *at;
        const std::string from = JoinPath(folders.From, step.relative);
        const std::string to = JoinPath(folders.To, step.relative);
        if (step.kind != TEntryKind::Folder) {
            if (observer.OnProgress && !observer.OnProgress(to, done, total)) {
                result.Cancelled = true;
                // The refused file was not begun, so it counts as not reached itself.
                notReached(at);
                return result;
            }
            ++done;
        }
        const std::string parent(ParentOf(step.relative));
        const bool inMovable = folderMovable(parent);
        try {
            switch (step.kind) {
            case TEntryKind::Folder: {
                const struct stat made = MakeFolder(folders.ToFd, step.relative, inMovable);
                // A folder can be moved when its parent can, or when others may rename entries in
                // that parent. With an open root and a private folder a, both a and a/b are
                // movable, since b goes wherever a goes.
                const bool moves = inMovable || othersRename[parent];
                movable[step.relative] = moves;
                othersRename[step.relative] = OthersMayRename(made);
                // Unlike CopiedMode, this keeps the set-ID and sticky bits, because it records
                // what the folder has.
                result.Entries.push_back(
                    {TCopiedEntry::TKind::Folder, from, to, step.relative, made.st_mode & 07777, moves});
                break;
            }
            case TEntryKind::Link:
                CopyLink(folders, step.relative, inMovable);
                result.Entries.push_back({TCopiedEntry::TKind::Link, from, to, step.relative});
                ++result.FilesCopied;
                break;
            case TEntryKind::File:
                if (step.heldBack) {
                    // Listed for the caller to write, but not counted in FilesCopied.
                    result.Entries.push_back({TCopiedEntry::TKind::HeldBack, from, to, step.relative});
                    break;
                }
                [[fallthrough]];
            case TEntryKind::Other: {
                const std::size_t written = CopyFileBeneath(folders, step.relative, inMovable);
                if (observer.OnWritten)
                    observer.OnWritten(written);
                result.Entries.push_back({TCopiedEntry::TKind::File, from, to, step.relative});
                ++result.FilesCopied;
                break;
            }
            }
        } catch (const std::system_error& e) {
            // A failed folder does not skip its contents: their steps still run and record their
            // own failures. Exceptions other than system_error leave CopyBetween.
            const auto* copy = dynamic_cast<const ECopyFailed*>(&e);
            // What fails outside the file copy is making the folder or link.
            const TCopyFailure failure = copy != nullptr ? copy->Failure() : TCopyFailure{to, true, e.code()};
            report(failure);
            // Every later file would fail the same way, and leave nothing useful.
            if (MeansFull(e.code())) {
                result.StoppedBy = FailureMessage(failure);
                // Starts after the failed step, which is already counted in Errors.
                notReached(at + 1);
                return result;
            }
        }
    }
    return result;
}

} // namespace quillory
