/*
 * Turns one page into a finished temporary file, or into a description of what failed. The bytes
 * are read from an open descriptor under a budget hold, ConvertPageBytes decides whether they are
 * a web page, and either the raw bytes or the converted lines go through the same write step.
 * Failures travel as outcomes: OwnCopy decides whether they are reported as a failed copy or as a
 * message for the user.
 */
#include "engine/PageJob.h"

#include "engine/PagePipeline.h"
#include "platform/DescriptorIo.h"
#include "platform/FileDescriptor.h"
#include "platform/ShellCopy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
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

class PageWork {
public:
    PageWork(const TPageJob& job) : job_(job) {}

    TPageOutcome Run(TEffectSettings& settings, const TScriptTexts& scripts, TByteBudget& budget)
    {
        // Never blocks on a FIFO that stands where a file was expected.
        const TFileDescriptor source(::open(job_.From.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        // Type, mode and size come from the open descriptor, so they describe the very file that
        // is read, even if the path is replaced meanwhile.
        struct stat st {};
        if (!source.IsOpen() || ::fstat(source.get(), &st) != 0)
            return CannotRead(std::error_code(errno, std::generic_category()));
        if (!S_ISREG(st.st_mode))
            return CannotRead(std::make_error_code(std::errc::not_supported));
        // Drops the file type and keeps the permission bits: 0100644 becomes 0644.
        const mode_t mode = st.st_mode & 07777;

        // Declared before the page's bytes and lines, so it is destroyed after them and the budget
        // gets its room back once their memory is free.
        const TByteBudget::THold hold(budget, static_cast<std::size_t>(st.st_size));
        std::string bytes;
        try {
            bytes = ReadToEnd(source.get(), static_cast<std::size_t>(st.st_size));
        } catch (const std::system_error& error) {
            return CannotRead(error.code());
        }

        DocLines lines;
        if (!ConvertPageBytes(settings, bytes, lines, scripts)) {
            if (!job_.OwnCopy)
                return {};
            // A file that is no web page is copied byte for byte.
            return Write(TKind::Copied, mode, [&bytes](int fd) { WriteAll(fd, bytes); });
        }
        // Renaming over a file does not need write permission on it, so a read-only page, say mode
        // 0444, has to be refused here. The reason is empty because no system call failed.
        if ((mode & S_IWUSR) == 0)
            return CannotWrite({});
        return Write(TKind::Converted, mode, [&lines](int fd) { WriteLines(fd, lines, "\r\n"); });
    }

private:
    template <typename Writer>
    TPageOutcome Write(TKind kind, mode_t mode, const Writer& write)
    {
        TPageOutcome outcome;
        try {
            outcome.File = std::make_unique<TAtomicFile>(job_.To, mode);
        } catch (const std::system_error& error) {
            // An own copy that cannot even be created is a copy failure whatever the reason; once
            // the file exists, only a full disk counts as one.
            return job_.OwnCopy ? CopyFailed(job_.To, true, error.code()) : CannotWrite(error.code());
        }
        try {
            write(outcome.File->Descriptor());
        } catch (const std::system_error& error) {
            // Returning a new outcome destroys the local one together with its File, so the caller
            // gets no half-written file to commit.
            return CannotWrite(error.code());
        }
        outcome.Kind = kind;
        return outcome;
    }

    static TPageOutcome CopyFailed(const std::string& path, bool writing, std::error_code reason)
    {
        TPageOutcome outcome;
        outcome.Kind = TKind::CopyFailed;
        outcome.Failure = {path, writing, reason};
        return outcome;
    }

    TPageOutcome CannotRead(std::error_code reason) const
    {
        // A copy failure names the source, which could not be read; the message names the
        // destination page.
        return job_.OwnCopy ? CopyFailed(job_.From, false, reason) : Failed("Cannot open file " + job_.To);
    }

    // A full disk stops an own copy as it stops the copy of any other file.
    TPageOutcome CannotWrite(std::error_code reason) const
    {
        if (job_.OwnCopy && MeansFull(reason))
            return CopyFailed(job_.To, true, reason);
        return Failed("Cannot create file " + job_.To);
    }

    const TPageJob& job_;
};

} // namespace

TPageOutcome RunPageJob(const TPageJob& job, TEffectSettings& settings, const TScriptTexts& scripts,
    TByteBudget& budget)
{
    try {
        return PageWork(job).Run(settings, scripts, budget);
    } catch (const std::bad_alloc&) {
        return Failed("Not enough memory to convert " + job.To);
    } catch (const std::exception& error) {
        return Failed("Cannot convert " + job.To + ": " + error.what());
    } catch (...) {
        return Failed("Cannot convert " + job.To);
    }
}

} // namespace quillory
