#include "engine/run/ConversionRun.h"

#include "engine/page/WebPage.h"
#include "engine/run/ByteBudget.h"
#include "engine/run/CopiedTree.h"
#include "engine/run/OrderedWorkers.h"
#include "engine/run/PageJob.h"
#include "engine/run/PageWalk.h"
#include "engine/run/SharedAssetFiles.h"
#include "platform/files/BackgroundSync.h"
#include "platform/files/FileSystemSync.h"
#include "platform/files/FolderIdentity.h"
#include "platform/files/PathParts.h"
#include "platform/files/RunClaim.h"
#include "platform/files/ShellCopy.h"
#include "platform/process/FreedMemory.h"
#include "platform/process/ProcessLimits.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace quillory {

namespace {

// Workers spend part of their time waiting for the disk: one more than the
// cores keeps the cores busy.
std::size_t WorkerCount()
{
    return std::clamp<std::size_t>(UsableCores(), 2, 8) + 1;
}

// Pages handed to the workers beyond the one whose outcome is awaited. While
// one worker spends 20 ms on a page of a few megabytes, the others go on
// through a hundred small pages each instead of waiting idle; a stop throws
// away only what the workers hold at that moment. A page written and not yet
// in place holds a descriptor open, and its folder one that the folder's
// pages share: at most half of the allowance.
std::size_t PagesAhead(std::size_t workers)
{
    return std::clamp<std::size_t>(OpenFileLimit() / 4, workers, 64 * workers);
}

// Page bytes held in memory at once; a larger page is converted alone, so
// that a run needs little more memory than its largest page does.
constexpr std::size_t kPageBytesAtOnce = 8 << 20;

// Bytes written between the syncs that run beside the run: on a site of
// small pages, a run that syncs after every few megabytes ends as soon as a
// copy that syncs once at its end, or sooner; a file started to the disk on
// its own cost more than its part of a batch.
constexpr std::size_t kSyncBatch = 4 << 20;

TRunResult Stopped(TRunStop stop, std::string message)
{
    TRunResult result;
    result.Stop = stop;
    result.Message = std::move(message);
    return result;
}

struct WalkedPage {
    std::string Dir;
    std::string Name;
    std::size_t Entry; ///< in the copy's entries
};

// Converts the pages the copy held back, and the other pages it made, on a
// few workers; the walk's order holds for everything the observer and the
// destination see: pages are reported, put into place and stopped at
// one by one in that order. Each held-back page is written once: converted,
// or copied when it is no web page or its conversion did not happen.
class PageConversion {
public:
    PageConversion(const TEffectSettings& settings, const TScriptTexts& scripts, const TRunObserver& observer,
        const TCopyFolders& folders, const std::vector<TCopiedEntry>& entries, TBackgroundSync& background,
        TRunResult& result)
        : settings_(settings)
        , scripts_(scripts)
        , observer_(observer)
        , folders_(folders)
        , entries_(entries)
        , tree_(entries)
        , background_(background)
        , result_(result)
        , settled_(entries.size(), false)
    {
    }

    void Convert(const std::string& dest)
    {
        std::vector<WalkedPage> pages;
        WalkPages(
            dest, [this](const std::string& pattern, int mask) { return tree_.Search(pattern, mask); },
            [&](const std::string& dir, const std::string& name) {
                pages.push_back({dir, name, tree_.Find(dir + name)});
                return true;
            });
        // Pages of the copy that the walk does not meet (in a folder it does
        // not enter) are none it sets out to convert.
        result_.PagesFound -= tree_.PageCount() - pages.size();

        TByteBudget budget(kPageBytesAtOnce);
        const std::size_t workerCount = WorkerCount();
        const std::size_t ahead = PagesAhead(workerCount);
        TOrderedWorkers<TPageOutcome> workers(workerCount);
        std::size_t handed = 0;
        for (std::size_t taken = 0; taken < pages.size() && !failed_; ++taken) {
            while (handed < pages.size() && workers.Pending() < ahead) {
                workers.Add(PageTask(pages[handed++], budget));
            }
            const WalkedPage& page = pages[taken];
            if (observer_.OnPage && !observer_.OnPage(page.Dir + page.Name, taken, pages.size())) {
                result_.Stop = TRunStop::WalkCancelled;
                break;
            }
            Take(workers.Next(), page);
        }
        // After a failure or a cancel the workers throw away what they still
        // hold: those pages are left as if they had never been reached.
    }

    // Written before the first page that links to them; a failure is
    // reported as that of a copy, and the pages then carry the style sheet
    // and script themselves, never linking a file the run did not write.
    void WriteAssets(const std::vector<TSharedAsset>& assets)
    {
        const std::vector<TCopyFailure> failures = WriteSharedAssets(folders_, assets);
        for (const TCopyFailure& failure : failures)
            Report(failure);
        if (!failures.empty())
            settings_.SharedAssets = false;
    }

    // Copies what is still held back: pages the walk does not convert, and
    // those after a failure. A cancelled run, or one that filled its disk,
    // writes none of them.
    void CopyTheRest()
    {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].Kind != TCopiedEntry::TKind::HeldBack || settled_[i])
                continue;
            if (full_ || result_.Cancelled()) {
                ++result_.PagesNotWritten;
                continue;
            }
            try {
                background_.Written(CopyFileBeneath(
                    folders_, entries_[i].Relative, FolderMovable(ParentOf(entries_[i].Relative))));
                ++result_.FilesCopied;
                ++result_.PagesLeftAsCopied;
            } catch (const ECopyFailed& error) {
                CopyFailed(i, error.Failure());
            }
        }
    }

    // The copy filled the disk: every page still held back would fail the
    // same way, and is left unwritten without trying.
    void StopForFullDisk() { full_ = failed_ = true; }

private:
    std::packaged_task<TPageOutcome()> PageTask(const WalkedPage& page, TByteBudget& budget)
    {
        const TCopiedEntry& entry = entries_[page.Entry];
        // The walk hands out a folder's pages one after another: its folders
        // are opened once for all of them.
        const std::string_view folder = ParentOf(entry.Relative);
        if (!pageFolders_ || folder != pageFoldersAt_) {
            pageFolders_ = OpenPageFolders(folders_, folder, FolderMovable(folder));
            pageFoldersAt_ = folder;
        }
        return std::packaged_task<TPageOutcome()>(
            [job = TPageJob{pageFolders_, entry.Relative, entry.From, entry.To}, &settings = settings_,
                &scripts = scripts_, &budget] { return RunPageJob(job, settings, scripts, budget); });
    }

    // Whether others could move the folder @p relative of the destination
    // away; one the copy did not make or meet is taken to be movable.
    bool FolderMovable(std::string_view relative) const
    {
        if (relative.empty())
            return false;
        const std::size_t at = tree_.Find(JoinPath(folders_.To, relative));
        return at == TCopiedTree::npos || entries_[at].Movable;
    }

    void Take(TPageOutcome outcome, const WalkedPage& page)
    {
        using TKind = TPageOutcome::TKind;
        const TCopiedEntry& entry = entries_[page.Entry];
        switch (outcome.Kind) {
        case TKind::Converted:
        case TKind::Copied:
        case TKind::TooLarge:
            try {
                outcome.File->Commit(false);
            } catch (const std::system_error& error) {
                // A folder gone from its place fails its pages one by one, as
                // a full disk fails the rest of the files.
                if (MeansFull(error.code()) || error.code() == std::errc::no_such_file_or_directory)
                    CopyFailed(page.Entry, {entry.To, true, error.code()});
                else
                    Fail(page, PageWriteMessage(entry.To, error.code()));
                return;
            }
            settled_[page.Entry] = true;
            background_.Written(outcome.Bytes);
            ++result_.FilesCopied;
            if (outcome.Kind == TKind::Converted)
                ++result_.PagesConverted;
            else if (outcome.Kind == TKind::TooLarge)
                result_.PagesLeftUnconverted.push_back(TooLargeMessage(entry.To, kLargestPage));
            else
                --result_.PagesFound;
            return;
        case TKind::CopyFailed:
            CopyFailed(page.Entry, outcome.Failure);
            return;
        case TKind::PageFailed:
            Fail(page, outcome.Message);
            return;
        }
    }

    void CopyFailed(std::size_t entry, const TCopyFailure& failure)
    {
        settled_[entry] = true;
        Report(failure);
    }

    void Report(const TCopyFailure& failure)
    {
        ++result_.FilesFailed;
        result_.Failures.push_back(failure);
        if (observer_.OnCopyError)
            observer_.OnCopyError(FailureMessage(failure));
        // Every later file would fail the same way.
        if (MeansFull(failure.Reason)) {
            full_ = failed_ = true;
            if (result_.Stop != TRunStop::PageFailed)
                result_.Stop = TRunStop::DestFull;
        }
    }

    void Fail(const WalkedPage& page, const std::string& message)
    {
        // Its copy would fail the same way: the stop names it once.
        settled_[page.Entry] = true;
        ++result_.PagesNotWritten;
        failed_ = true;
        result_.Stop = TRunStop::PageFailed;
        result_.Message = message;
        result_.FailedPage = page.Dir + page.Name;
    }

    TEffectSettings settings_;
    const TScriptTexts& scripts_;
    const TRunObserver& observer_;
    const TCopyFolders& folders_;
    const std::vector<TCopiedEntry>& entries_;
    const TCopiedTree tree_;
    TBackgroundSync& background_;
    TRunResult& result_;
    std::vector<bool> settled_;
    std::shared_ptr<const TPageFolders> pageFolders_;
    std::string pageFoldersAt_;
    bool failed_ = false;
    bool full_ = false;
};

// Nothing the run wrote is on the disk for sure until this has been done.
void MakeDurable(const TRunClaim& claim, const std::string& dest, TRunResult& result)
{
    try {
        SyncFileSystem(claim.Descriptor());
    } catch (const std::system_error& error) {
        // A run that already stopped has told its first trouble.
        if (result.Stop != TRunStop::None)
            return;
        result.Stop = MeansFull(error.code()) ? TRunStop::DestFull : TRunStop::PageFailed;
        result.Message = DiskWriteMessage(dest, error.code());
    }
}

// Copies the site from and into @p folders and converts its pages: the
// whole run but the sync that makes it durable.
TRunResult CopyAndConvert(const TEffectSettings& settings, const TCopyFolders& folders, const std::string& dest,
    const TScriptTexts& scripts, const TRunObserver& observer)
{
    // The disk writes while the run goes on, in batches as a sync writes them.
    TBackgroundSync background(folders.ToFd, kSyncBatch);
    TCopyObserver copyObserver;
    copyObserver.OnProgress = observer.OnCopyProgress;
    copyObserver.OnError = observer.OnCopyError;
    // Pages are written once, when they are converted.
    copyObserver.HoldsBack = IsPageName;
    copyObserver.OnWritten = [&background](std::size_t bytes) { background.Written(bytes); };
    const TCopyResult copied = CopyBetween(folders, "*.*", copyObserver);

    TRunResult result;
    result.FilesCopied = copied.FilesCopied;
    result.FilesFailed = copied.Errors;
    result.FoldersNotRead = copied.FoldersNotRead;
    result.Failures = copied.Failures;
    // The whole site, also where the copy stopped before its end.
    result.PagesFound = copied.HeldBackPlanned;
    result.PagesNotWritten = copied.HeldBackNotReached;
    result.FilesNotReached = copied.FilesNotReached;
    PageConversion pages(settings, scripts, observer, folders, copied.Entries, background, result);
    if (copied.Cancelled)
        result.Stop = TRunStop::CopyCancelled;
    else if (!copied.StoppedBy.empty()) {
        result.Stop = TRunStop::DestFull; // the observer has been told, as of every copy error
        pages.StopForFullDisk();
    } else {
        if (settings.Target == TOutputTarget::otCurrent && settings.SharedAssets)
            pages.WriteAssets(SharedAssets(settings, scripts));
        pages.Convert(dest);
    }
    pages.CopyTheRest();
    return result;
}

} // namespace

TRunStop CheckRunFolders(const std::string& source, const std::string& dest)
{
    if (source.empty() || dest.empty())
        return TRunStop::EmptyFolder;
    if (!IsFolder(source))
        return TRunStop::SourceNotFolder;
    if (dest == source)
        return TRunStop::SameFolder;
    // A folder yet to be made can be neither the source nor above it.
    struct stat st {};
    if (::stat(dest.c_str(), &st) != 0)
        return TRunStop::None;
    if (IsSameFolder(dest, source))
        return TRunStop::SameFolder;
    if (HoldsFolder(dest, source))
        return TRunStop::DestHoldsSource;
    return TRunStop::None;
}

TRunResult RunConversion(const TEffectSettings& settings, const std::string& sourceDir, const std::string& dest,
    const TScriptTexts& scripts, const TRunObserver& observer)
{
    if (const TRunStop refusal = CheckRunFolders(sourceDir, dest); refusal != TRunStop::None)
        return Stopped(refusal, RefusalMessage(refusal));

    std::optional<TRunClaim> claim;
    try {
        claim.emplace(dest);
    } catch (const EFolderClaimed& claimed) {
        return Stopped(TRunStop::DestInUse, DestInUseMessage(claimed.Holder()));
    } catch (const std::system_error& failure) {
        return Stopped(TRunStop::DestNotCreated, FolderFailureMessage("create", dest, failure.code().message()));
    }

    // Everything below the two folders is reached through these, so that
    // nobody who can write into them redirects the run elsewhere meanwhile.
    const TFileDescriptor source(::open(sourceDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!source.IsOpen())
        return Stopped(TRunStop::SourceNotFolder,
            FolderFailureMessage("read", sourceDir, ReasonText({errno, std::generic_category()})));
    const TCopyFolders folders{
        source.get(), sourceDir, claim->Descriptor(), dest, ProbeFileNaming(claim->Descriptor())};

    // Pages come and go by the thousand, the largest with buffers of several
    // times their size: taken again from what the last pages freed, they cost
    // no fresh pages of memory.
    KeepFreedMemory(2 * kPageBytesAtOnce);

    TRunResult result = CopyAndConvert(settings, folders, dest, scripts, observer);
    if (!claim->Unclaimed().empty())
        result.Notes.push_back(UnclaimedMessage(dest, claim->Unclaimed()));
    MakeDurable(*claim, dest, result);
    return result;
}

} // namespace quillory
