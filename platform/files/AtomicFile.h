#pragma once

#include "platform/files/FileDescriptor.h"
#include "platform/files/FolderPlace.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

namespace quillory {

/// Whether @p name is the name of one of our temporary files: what an atomic
/// write leaves beside its target when the process is killed half way. The
/// whole name is checked, so that no name a user picks by chance matches.
bool IsTemporaryName(std::string_view name);

/// Removes the temporary files of ours that a killed run left in the open
/// folder @p folderFd. Anything else, and anything that cannot be removed,
/// stays.
void RemoveTemporaryFiles(int folderFd);

/// The permission bits for the file that replaces @p target: those of the
/// file standing there, or of the file that a link there points to; @p fresh
/// when there is none, or when it is no plain file. Throws std::system_error when @p target is a folder or
/// a file whose owner may not write it: such a target is not to be replaced.
mode_t ReplacementMode(const std::string& target, mode_t fresh);

/// How files reach their place in a folder.
enum class TFileNaming {
    /// Made without a name, and linked into place by their descriptor: for
    /// the privileged, and for everybody from kernel 6.10 on.
    LinkDescriptor,
    /// Made without a name, and linked into place through /proc/self/fd.
    LinkThroughProc,
    /// Made under a temporary name, and renamed into place.
    Rename,
};

/// The way files get into the open folder @p folderFd here, found by
/// trying: an unnamed file is made, linked into place each way in turn and
/// removed again. Rename where no way works: a file system without unnamed
/// files, no /proc, a /proc of another namespace, a security module.
TFileNaming ProbeFileNaming(int folderFd);

/// A file written in the folder of its target where nobody sees it, and put
/// in the target's place by Commit, so that the target's path shows either
/// what stood there before or the whole new file, never a part of it. The
/// file has no name until then, or a temporary one (TFileNaming). A file that is never
/// committed is gone when the object goes, or, when the process is killed,
/// at once (unnamed) or with RemoveTemporaryFiles (named).
///
///     TAtomicFile file(path, ReplacementMode(path, 0644));
///     file.Write(bytes);
///     file.Commit(true);
class TAtomicFile {
public:
    /// Creates the file in the folder of @p target with the permission bits
    /// @p mode, under a temporary name. Throws std::system_error with the
    /// system's reason.
    TAtomicFile(const std::string& target, mode_t mode);
    /// Creates the file in the open folder @p folder, for the file
    /// @p name there; every later call on the folder goes through @p folder,
    /// never through a path that could be redirected meanwhile; the file
    /// reaches its place as @p naming says (ProbeFileNaming). Should the
    /// folder be moved from @p place before the file is in it, Commit takes
    /// the file out again (ConfirmPlaced).
    /// Throws std::system_error with the system's reason.
    TAtomicFile(TFileDescriptor folder, std::string name, mode_t mode, TFileNaming naming = TFileNaming::Rename,
        TFolderPlace place = {});
    /// The same in an open folder that other files share: it stays open
    /// while any of them needs it.
    TAtomicFile(std::shared_ptr<const TFileDescriptor> folder, std::string name, mode_t mode,
        TFileNaming naming = TFileNaming::Rename, TFolderPlace place = {});
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    /// The open descriptor of the file, for writers of their own.
    int Descriptor() const { return fd_; }

    /// Appends @p bytes. Throws std::system_error with the system's reason.
    void Write(std::string_view bytes);

    /// Flushes the file to the disk when @p durable, puts it in the target's
    /// place (a file or link standing there is replaced at once, by a
    /// rename; a link is never written through) and closes it. Throws
    /// std::system_error with the system's reason (ENOENT when the folder
    /// was moved from its place); the target is then as it was, unless it is
    /// the close after an unnamed file took its place that failed.
    void Commit(bool durable);

    /// Commit, but only where nothing stands in the target's place: false,
    /// with nothing changed, when something does. No moment lies between
    /// the look and the placing.
    bool CommitIfFree(bool durable);

private:
    bool Place(bool durable, bool replace);

    std::shared_ptr<const TFileDescriptor> folder_;
    std::string name_;
    std::string temporary_;
    int fd_ = -1;
    TFileNaming naming_;
    TFolderPlace place_;
    /// The file as it was made, to know it again in its place.
    struct stat created_ {};
};

} // namespace quillory
