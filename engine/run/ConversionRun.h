#pragma once

#include "engine/page/ScriptTexts.h"
#include "engine/run/RunMessages.h"
#include "engine/run/RunStop.h"
#include "engine/settings/EffectSettings.h"
#include "platform/files/ShellCopy.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quillory {

/// What a run tells its caller while it goes.
struct TRunObserver {
    /// Before each file is copied, with its path in the destination, files
    /// done and files found; false cancels the run.
    std::function<bool(const std::string& file, std::size_t done, std::size_t total)> OnCopyProgress;
    /// For each file or folder that could not be copied, as it happens; the
    /// run goes on.
    std::function<void(const std::string& message)> OnCopyError;
    /// Before each page is written, with the pages finished before it and
    /// the pages to convert; false cancels the run there, and what the
    /// workers hold is not written.
    std::function<bool(const std::string& page, std::size_t done, std::size_t total)> OnPage;
};

/// How a run ended.
struct TRunResult {
    TRunStop Stop = TRunStop::None;
    /// What the user is to be told of the stop; empty when the observer has
    /// already been told, or for a cancel.
    std::string Message;
    /// The page that stopped the run (PageFailed).
    std::string FailedPage;
    std::size_t PagesConverted = 0;
    /// The pages the run set out to convert: those of the whole source, as
    /// far as its folders could be read, but the files found to be no web
    /// page.
    std::size_t PagesFound = 0;
    /// Pages written as copied, unconverted, after a failure stopped the run.
    std::size_t PagesLeftAsCopied = 0;
    /// Pages that the run did not write at all: it stopped before them (it
    /// was cancelled, its disk was full, a page failed), or the page itself
    /// failed.
    std::size_t PagesNotWritten = 0;
    /// Pages copied as they are, not converted, each with why: the user's
    /// to know, though the run went on.
    std::vector<std::string> PagesLeftUnconverted;
    std::size_t FilesCopied = 0;
    /// Files and links that could not be copied, each among Failures.
    std::size_t FilesFailed = 0;
    /// Files and links, other than pages, that the run never came to
    /// because it stopped during the copy.
    std::size_t FilesNotReached = 0;
    /// Folders of the source that could not be read, each among Failures:
    /// what they hold is in no count.
    std::size_t FoldersNotRead = 0;
    /// Every file or folder that could not be copied, in the order met.
    std::vector<TCopyFailure> Failures;
    /// What the user is to know of how the run went that failed nothing,
    /// such as that other runs were not kept out of the destination.
    std::vector<std::string> Notes;

    bool Cancelled() const { return Stop == TRunStop::CopyCancelled || Stop == TRunStop::WalkCancelled; }
};

/// Whether a run may copy @p source into @p dest: TRunStop::None, or the
/// refusal (EmptyFolder, SourceNotFolder, SameFolder, DestHoldsSource).
TRunStop CheckRunFolders(const std::string& source, const std::string& dest);

/// One whole conversion with the effects of @p settings: refuses what
/// CheckRunFolders refuses, creates @p dest, holds it against other runs,
/// copies the contents of @p source into it and converts the pages that this run copied,
/// and nothing else. The source is only read. Every other file under the
/// destination stays byte for byte. Pages are converted on worker threads,
/// but @p observer is called only on the calling thread, pages in the walk's
/// order. What the run wrote is on the disk when it returns.
TRunResult RunConversion(const TEffectSettings& settings, const std::string& source, const std::string& dest,
    const TScriptTexts& scripts, const TRunObserver& observer = {});

} // namespace quillory
