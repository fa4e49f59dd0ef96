#pragma once

#include "platform/files/AtomicFile.h"
#include "platform/files/FileMessages.h"
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quillory {

/// A file or folder that a copy could not make.
struct TCopyFailure {
    /// The source's path when it could not be read, the destination's when
    /// it could not be written.
    std::string Path;
    bool Writing = false;
    /// The system's reason.
    std::error_code Reason;
    /// A folder of the source that could not be read: what it holds is left
    /// out, uncounted.
    bool Folder = false;
};

/// "Cannot read PATH: REASON" or "Cannot write PATH: REASON"; for a folder
/// that could not be read, "Cannot read folder PATH: REASON; what it holds is
/// left out".
std::string FailureMessage(const TCopyFailure& failure);

/// What CopyFileBeneath throws: the side that failed, and why.
class ECopyFailed : public std::system_error {
public:
    explicit ECopyFailed(TCopyFailure failure);
    const TCopyFailure& Failure() const { return failure_; }

private:
    TCopyFailure failure_;
};

/// What a copy tells its caller while it runs, as the shell's progress and
/// error windows would.
struct TCopyObserver {
    /// Called before each file is copied, with its path in the destination,
    /// files done and files found. Returning false cancels the copy.
    std::function<bool(const std::string& file, size_t done, size_t total)> OnProgress;
    /// Called for each entry that could not be copied; the copy goes on.
    std::function<void(const std::string& message)> OnError;
    /// Whether the regular file of a name is held back: reported like every
    /// other file but not written, for the caller to write. None when empty.
    std::function<bool(const std::string& name)> HoldsBack;
    /// Called with the size of each file written.
    std::function<void(std::size_t bytes)> OnWritten;
};

/// One entry that a copy made in the destination, or held back for it.
struct TCopiedEntry {
    enum class TKind { Folder, File, Link, HeldBack };
    TKind Kind = TKind::File;
    std::string From;
    std::string To;
    /// The path below the folders copied from and into; the same on both
    /// sides.
    std::string Relative;
    /// A folder's permission bits as the copy left them.
    mode_t FolderMode = 0;
    /// Whether others could move the folder away from its place meanwhile:
    /// it lies in a folder that another user may change.
    bool Movable = false;
};

/// How a copy ended.
struct TCopyResult {
    /// Files and links written; held-back files are not among them.
    size_t FilesCopied = 0;
    /// Files and links that could not be copied.
    size_t Errors = 0;
    /// Folders of the source that could not be read.
    size_t FoldersNotRead = 0;
    /// The files and links of the whole source, and the held-back files
    /// among them, as far as its folders could be read.
    size_t FilesPlanned = 0;
    size_t HeldBackPlanned = 0;
    /// Those of each that the copy never came to, because it stopped.
    size_t FilesNotReached = 0;
    size_t HeldBackNotReached = 0;
    /// Every entry that could not be copied, in the order met.
    std::vector<TCopyFailure> Failures;
    bool Cancelled = false;
    /// Why the copy stopped before its end (the destination is full); empty
    /// when it went through.
    std::string StoppedBy;
    /// The folders, files and links this copy made and the files it held
    /// back, in the order it came to them.
    std::vector<TCopiedEntry> Entries;
};

/// The two open folders of a copy, with the paths they were opened by, which
/// only serve the messages and the entries' From and To.
struct TCopyFolders {
    int FromFd = -1;
    std::string From;
    int ToFd = -1;
    std::string To;
    /// How files reach their place below To (ProbeFileNaming).
    TFileNaming Naming = TFileNaming::Rename;
};

/// Copies every entry of @p folders.From whose name matches the wildcard
/// @p pattern, with its subtree, into @p folders.To: replaces files of the
/// same name without asking, copies links as links and never reads through
/// one, and never copies the destination into itself when it lies inside the
/// source. Everything below the two folders is reached through their open
/// descriptors without following links, so that nothing outside them is read
/// or written however their contents change meanwhile. Files never keep the
/// set-user-ID, set-group-ID or sticky bits. Errors go to the observer; the
/// copy goes on after each, but stops at the first one that says the
/// destination is full. Each file is written where nobody sees it and put in
/// place whole, so no file stands cut short under its own name, and the
/// temporary files that a killed copy left in the folders it writes are
/// removed. What is put into a folder that another user could move away is
/// looked for again in its place, and taken out and failed when the folder
/// is gone from there. Looks at each source entry once and at no destination entry that
/// it does not have to replace.
TCopyResult CopyBetween(const TCopyFolders& folders, std::string_view pattern, const TCopyObserver& observer = {});

/// Copies the regular file @p relative below @p folders.From to the same
/// place below @p folders.To, written where nobody sees it until it is
/// whole, with its permission bits as CopiedMode leaves them. Follows no link
/// on either side. When its folder is @p movable, the copy is taken out again
/// should the folder have been moved away meanwhile (ENOENT). Throws
/// ECopyFailed naming the side that failed; the destination is then as it
/// was. Returns the size of the file it copied.
std::size_t CopyFileBeneath(const TCopyFolders& folders, const std::string& relative, bool movable = false);

/// The permission bits that a copy of a file with @p mode gets: never
/// set-user-ID, set-group-ID or sticky, as a plain copy would.
mode_t CopiedMode(mode_t mode);

/// Whether @p code says that the destination has no room left.
bool MeansFull(const std::error_code& code);

} // namespace quillory
