#pragma once

#include "engine/page/ScriptTexts.h"
#include "engine/run/ByteBudget.h"
#include "engine/settings/EffectSettings.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FolderPlace.h"
#include "platform/files/ShellCopy.h"

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace quillory {

/// The folder that holds pages of a run, open on both sides once for all of
/// them, or why it could not be opened there.
struct TPageFolders {
    TFileDescriptor From;
    std::error_code FromFailure;
    std::shared_ptr<const TFileDescriptor> To;
    std::error_code ToFailure;
    /// Where To stands, for pages to be taken out of it again should it be
    /// moved away.
    TFolderPlace ToPlace;
    /// How pages reach their place in To.
    TFileNaming Naming = TFileNaming::Rename;
};

/// Opens the folder @p relative below the open folders of a copy (empty:
/// those themselves) as OpenBeneath does; @p movable when others could move
/// it away on the destination's side. Never throws: a side that cannot be
/// opened keeps its reason for each of its pages.
std::shared_ptr<const TPageFolders> OpenPageFolders(
    const TCopyFolders& folders, std::string_view relative, bool movable);

/// One page for a run's workers: a page that the copy held back, for the job
/// to write once, converted when it is a web page.
struct TPageJob {
    /// The page's folder on both sides; the page is read and written through
    /// it by its name, never through a link.
    std::shared_ptr<const TPageFolders> Folders;
    /// The page's path below both folders of the run.
    std::string Relative;
    /// The page's paths in the source and the destination, for messages.
    std::string From;
    std::string To;
};

/// What became of a page.
struct TPageOutcome {
    enum class TKind {
        Converted, ///< File holds the conversion
        Copied, ///< File holds the copy of a page that is no web page
        TooLarge, ///< File holds the copy of a page larger than kLargestPage
        CopyFailed, ///< the page could not be read from the source
        PageFailed, ///< the page could not be converted or written
    };
    TKind Kind = TKind::PageFailed;
    /// Written where nobody sees it, not yet put in the page's place: the
    /// caller commits it, in the walk's order.
    std::unique_ptr<TAtomicFile> File;
    /// The bytes File holds.
    std::size_t Bytes = 0;
    /// What the user is told of a page that failed.
    std::string Message;
    /// What of the page's copy failed.
    TCopyFailure Failure;
};

/// The largest page a run converts; a larger one is copied as it is, so
/// that no page holds the memory or the run that its size would take.
inline constexpr std::size_t kLargestPage = std::size_t{256} << 20;

/// Reads a page from the source, converts it when it is a web page and
/// writes the result beside its place in the destination where nobody sees
/// it (a file without a name, or under a temporary name where the file
/// system has none: job.Naming), with the source's permission bits as a copy
/// keeps them. A page held in
/// memory takes its size from @p budget while it is. Never throws.
TPageOutcome RunPageJob(
    const TPageJob& job, const TEffectSettings& settings, const TScriptTexts& scripts, TByteBudget& budget);

} // namespace quillory
