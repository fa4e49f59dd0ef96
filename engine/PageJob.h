#pragma once

#include "engine/ByteBudget.h"
#include "engine/EffectSettings.h"
#include "engine/ScriptTexts.h"
#include "platform/AtomicFile.h"
#include "platform/ShellCopy.h"

#include <memory>
#include <string>
#include <system_error>

namespace quillory {

/// One page for a run's workers.
struct TPageJob {
    /// Where the page's bytes are read: the source's file when the page is
    /// this run's own copy, the page itself otherwise.
    std::string From;
    /// The page in the destination.
    std::string To;
    /// Nothing of the page stands at To yet: its copy is this job's to write.
    bool OwnCopy = false;
};

/// What became of a page.
struct TPageOutcome {
    enum class TKind {
        Converted, ///< File holds the conversion
        Copied,    ///< File holds the copy of a page that is no web page
        Unchanged, ///< no web page, and already in place: nothing to write
        CopyFailed, ///< the page's own copy could not be made
        PageFailed, ///< the page could not be read, converted or written
    };
    TKind Kind = TKind::Unchanged;
    /// Written, not yet renamed over the page: the caller commits it, in the
    /// walk's order.
    std::unique_ptr<TAtomicFile> File;
    /// What the user is told of a page that failed.
    std::string Message;
    /// What of the page's own copy failed.
    TCopyFailure Failure;
};

/// Reads a page, converts it when it is a web page and writes the result
/// beside it under a temporary name. A page held in memory takes its size
/// from @p budget while it is. Never throws.
TPageOutcome RunPageJob(const TPageJob& job, TEffectSettings& settings, const TScriptTexts& scripts,
    TByteBudget& budget);

} // namespace quillory
