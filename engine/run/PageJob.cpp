/*
 * Turns one held-back page into an unplaced output file or a described failure. RunPageJob hands
 * the job to a PageWork, which opens the source beneath its folder, picks by size and content
 * whether to copy or convert, and sends each of these ways through Write. OpenPageFolders prepares
 * the folder pair beforehand; a side that failed to open keeps its error code there, and it
 * becomes the outcome of the pages that need that side. Failures travel as outcomes, either
 * CopyFailed with path, side and reason, or PageFailed with a message.
 */
#include "engine/run/PageJob.h"

#include "engine/current/CurrentMarkup.h"
#include "engine/pipeline/PagePipeline.h"
#include "engine/run/RunMessages.h"
#include "platform/files/DescriptorIo.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/OpenBeneath.h"
#include "platform/files/PathParts.h"
#include "platform/files/ShellCopy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <exception>
#include <new>

namespace quillory {

namespace {

using TKind = TPageOutcome::TKind;

TPageOutcome Failed(std::string message)
{
    TPageOutcome outcome;
    outcome.Kind = TKind::PageFailed;
    outcome.Message = std::move(message);
    return outcome;
}

// Lives for one call of RunPageJob and holds the job by reference, so that the small failure
// helpers can name its paths.
class PageWork {
public:
    PageWork(const TPageJob& job) : job_(job) {}

    TPageOutcome Run(const TEffectSettings& settings, const TScriptTexts& scripts, TByteBudget& budget)
    {
        const TPageFolders& folders = *job_.Folders;
        // The source side is looked at first: when both folders failed to open, the page is
        // reported as unreadable, and ToFailure comes up only in Write.
        if (folders.FromFailure)
            return CannotRead(folders.FromFailure);
        TFileDescriptor source;
        struct stat st {};
        try {
            source = OpenRegularBeneath(folders.From.get(), LastNameOf(job_.Relative), st);
        } catch (const std::system_error& error) {
            return CannotRead(error.code());
        }
        // Decided before the budget is touched, since this way never holds the page in a string. A
        // page of exactly 268435456 bytes (256 << 20) is still converted; one byte more and it is
        // copied.
        if (static_cast<std::size_t>(st.st_size) > kLargestPage)
            return Write(TKind::TooLarge, st, [&](int fd) {
                CopyContents(source.get(), fd, st);
                return static_cast<std::size_t>(st.st_size);
            });

        // Taken before the bytes are read and held until Run returns, so it spans reading,
        // converting and writing. Being declared before the string, it is released after the
        // string is freed.
        const TByteBudget::THold hold(budget, static_cast<std::size_t>(st.st_size));
        std::string bytes;
        try {
            bytes = ReadToEnd(source.get(), static_cast<std::size_t>(st.st_size));
        } catch (const std::system_error& error) {
            return CannotRead(error.code());
        }

        TPageInHand page;
        page.ToRoot = PathToRoot(job_.Relative);
        TConvertedPage converted;
        if (!ConvertPageBytes(settings, page, bytes, converted, scripts)) {
            // A file that is no web page is copied byte for byte.
            return Write(TKind::Copied, st, [&bytes](int fd) {
                WriteAll(fd, bytes);
                return bytes.size();
            });
        }
        return Write(TKind::Converted, st, [&converted](int fd) { return WriteConvertedPage(fd, converted); });
    }

private:
    // Writes the page whose source is @p source; @p write returns the bytes
    // it wrote.
    template <typename Writer>
    TPageOutcome Write(TKind kind, const struct stat& source, const Writer& write)
    {
        // The failure returns below build a fresh outcome, so a failed page never carries a File,
        // even when one had been created.
        TPageOutcome outcome;
        // Nothing of the page is written yet: it fails as any other copy.
        if (job_.Folders->ToFailure)
            return CopyFailed(job_.To, true, job_.Folders->ToFailure);
        try {
            outcome.File = std::make_unique<TAtomicFile>(job_.Folders->To, std::string(LastNameOf(job_.Relative)),
                CopiedMode(source.st_mode), job_.Folders->Naming, job_.Folders->ToPlace);
        } catch (const std::system_error& error) {
            return CopyFailed(job_.To, true, error.code());
        }
        try {
            // Only an error that names its side can be put down to the source here; every other
            // system error from the writer counts as a failed write.
            outcome.Bytes = write(outcome.File->Descriptor());
        } catch (const ECopySide& error) {
            return error.Writing() ? CannotWrite(error.code()) : CannotRead(error.code());
        } catch (const std::system_error& error) {
            return CannotWrite(error.code());
        }
        outcome.Kind = kind;
        return outcome;
    }

    // The path must belong to the side that failed: the destination path when writing is true, the
    // source path when it is false.
    static TPageOutcome CopyFailed(const std::string& path, bool writing, std::error_code reason)
    {
        TPageOutcome outcome;
        outcome.Kind = TKind::CopyFailed;
        outcome.Failure = {path, writing, reason};
        return outcome;
    }

    // A source that cannot be read fails as the copy of any other file does.
    TPageOutcome CannotRead(std::error_code reason) const { return CopyFailed(job_.From, false, reason); }

    // A full disk stops the page's copy as it stops the copy of any other file.
    TPageOutcome CannotWrite(std::error_code reason) const
    {
        if (MeansFull(reason))
            return CopyFailed(job_.To, true, reason);
        return Failed(PageWriteMessage(job_.To, reason));
    }

    const TPageJob& job_;
};

} // namespace

// The two sides are opened in separate try blocks, so a failure on one still leaves the other open
// and each keeps its own reason.
std::shared_ptr<const TPageFolders> OpenPageFolders(
    const TCopyFolders& copy, std::string_view relative, bool movable)
{
    // O_PATH gives a descriptor that serves as a starting point for looking up names, not for
    // reading the folder; O_DIRECTORY refuses anything that is no folder.
    constexpr int kFlags = O_PATH | O_DIRECTORY;
    const int fromFd = copy.FromFd;
    const int toFd = copy.ToFd;
    auto folders = std::make_shared<TPageFolders>();
    folders->ToPlace = {toFd, std::string(relative), movable};
    folders->Naming = copy.Naming;
    try {
        folders->From = OpenBeneath(fromFd, relative, kFlags);
    } catch (const std::system_error& error) {
        folders->FromFailure = error.code();
    }
    try {
        folders->To = std::make_shared<const TFileDescriptor>(OpenBeneath(toFd, relative, kFlags));
    } catch (const std::system_error& error) {
        folders->ToFailure = error.code();
    }
    return folders;
}

TPageOutcome RunPageJob(
    const TPageJob& job, const TEffectSettings& settings, const TScriptTexts& scripts, TByteBudget& budget)
{
    // Catches what Run does not turn into an outcome itself, such as an exception from the
    // conversion. bad_alloc has to come before std::exception, its base, or it would get the
    // general message.
    try {
        return PageWork(job).Run(settings, scripts, budget);
    } catch (const std::bad_alloc&) {
        return Failed(OutOfMemoryMessage(job.To));
    } catch (const std::exception& error) {
        return Failed(ConvertFailureMessage(job.To, error.what()));
    } catch (...) {
        return Failed(ConvertFailureMessage(job.To));
    }
}

} // namespace quillory
