#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillory {

/// What a copy tells its caller while it runs, as the shell's progress and
/// error windows would.
struct TCopyObserver {
    /// Called before each file is copied, with files done and files found.
    /// Returning false cancels the copy.
    std::function<bool(const std::string& file, size_t done, size_t total)> OnProgress;
    /// Called for each entry that could not be copied; the copy goes on.
    std::function<void(const std::string& message)> OnError;
};

/// How a copy ended.
struct TCopyResult {
    size_t FilesCopied = 0;
    size_t Errors = 0;
    bool Cancelled = false;
    /// Why the copy stopped before its end (the destination is full); empty
    /// when it went through.
    std::string StoppedBy;
    /// The destination paths of the files and links this copy wrote, in the
    /// order it wrote them.
    std::vector<std::string> Written;
};

/// Copies every entry of a folder that matches a wildcard, with its subtree,
/// into @p toFolder, as the shell's folder copy does: @p fromPattern is a
/// folder, "/" and a pattern ("SRC/*.*" for everything). Creates @p toFolder
/// with its parents when missing, replaces files of the same name without
/// asking, copies links as links, and never copies @p toFolder into itself
/// when it lies inside the source. Errors go to the observer; the copy goes
/// on after each, but stops at the first one that says the destination is
/// full. Each file is written under a temporary name and renamed into place,
/// so no file stands cut short under its own name, and the temporary files
/// that a killed copy left in the folders it writes are removed.
TCopyResult ShellCopy(const std::string& fromPattern, const std::string& toFolder, const TCopyObserver& observer = {});

} // namespace quillory
