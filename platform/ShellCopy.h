#pragma once

#include <cstddef>
#include <functional>
#include <string>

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
};

/// Copies every entry of a folder that matches a wildcard, with its subtree,
/// into @p toFolder, as the shell's folder copy does: @p fromPattern is a
/// folder, "/" and a pattern ("SRC/*.*" for everything). Creates @p toFolder
/// with its parents when missing, replaces files of the same name without
/// asking, copies links as links, and never copies @p toFolder into itself
/// when it lies inside the source. Errors go to the observer.
TCopyResult ShellCopy(const std::string& fromPattern, const std::string& toFolder, const TCopyObserver& observer = {});

} // namespace quillory
