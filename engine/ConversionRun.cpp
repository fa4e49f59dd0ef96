/*
 * Runs a whole conversion: checks the two folders, creates and locks the destination, copies the
 * source into it and then converts the copied pages there. A step that cannot go on ends the run
 * with a TRunStop reason. The copy's list of written files links the two halves, since it decides
 * which pages the walk may convert. Failed files in the copy are counted, while a page that fails
 * in the walk ends the run.
 */
#include "engine/ConversionRun.h"

#include "engine/FolderConversion.h"
#include "platform/DirectorySearch.h"
#include "platform/FileError.h"
#include "platform/FolderIdentity.h"
#include "platform/FolderLock.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>

namespace fs = std::filesystem;

namespace quillory {

namespace {

constexpr const char* kPagePattern = "*.htm*";

bool IsFolder(const std::string& path)
{
    // stat follows symbolic links, so a link to a folder passes.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Works on the text alone, without the disk, so that "out/./a.htm" and "out/a.htm" compare equal
// in CopiedPages.
std::string NormalPath(const std::string& path)
{
    return fs::path(path).lexically_normal().string();
}

bool IsPageName(const std::string& path)
{
    return WildcardMatches(kPagePattern, fs::path(path).filename().string());
}

/// The pages a copy wrote: the only ones the walk may convert.
class CopiedPages {
public:
    explicit CopiedPages(const std::vector<std::string>& written)
    {
        for (const auto& path : written) {
            if (IsPageName(path))
                pages_.insert(NormalPath(path));
        }
    }

    bool Holds(const std::string& path) const { return pages_.count(NormalPath(path)) != 0; }
    std::size_t Count() const { return pages_.size(); }

private:
    std::unordered_set<std::string> pages_;
};

TRunResult Stopped(TRunStop stop, std::string message)
{
    TRunResult result;
    result.Stop = stop;
    result.Message = std::move(message);
    return result;
}

} // namespace

TRunStop CheckRunFolders(const std::string& source, const std::string& dest)
{
    if (source.empty() || dest.empty())
        return TRunStop::EmptyFolder;
    if (!IsFolder(source))
        return TRunStop::SourceNotFolder;
    // Tested before HoldsFolder so that equal folders get their own reason.
    if (dest == source || IsSameFolder(dest, source))
        return TRunStop::SameFolder;
    if (HoldsFolder(dest, source))
        return TRunStop::DestHoldsSource;
    return TRunStop::None;
}

std::string RefusalMessage(TRunStop stop)
{
    switch (stop) {
    case TRunStop::EmptyFolder:
        return "No source or destination directory was given.";
    case TRunStop::SourceNotFolder:
        return "The Source Directory does not exist.";
    case TRunStop::SameFolder:
        return "Destination directory is the same as Source Directory.";
    case TRunStop::DestHoldsSource:
        return "Destination directory holds the Source Directory.";
    default:
        return {};
    }
}

TRunResult RunConversion(TEffectSettings& settings, const TScriptTexts& scripts, const TRunObserver& observer)
{
    const std::string dest = settings.DestDir;
    if (const TRunStop refusal = CheckRunFolders(settings.SourceDir, dest); refusal != TRunStop::None)
        return Stopped(refusal, RefusalMessage(refusal));

    std::error_code error;
    fs::create_directories(dest, error);
    if (error)
        return Stopped(TRunStop::DestNotCreated, "Cannot create folder " + dest + ": " + error.message());

    // Declared outside the try block so that the lock, once taken, is held until the function
    // returns, through both the copy and the walk.
    std::optional<TFolderLock> lock;
    try {
        lock.emplace(dest);
    } catch (const std::system_error& failure) {
        if (failure.code() == std::errc::resource_unavailable_try_again)
            return Stopped(TRunStop::DestInUse, "Destination directory is in use by another conversion.");
        return Stopped(TRunStop::DestNotCreated, "Cannot open folder " + dest + ": " + failure.code().message());
    }

    TCopyObserver copyObserver;
    copyObserver.OnProgress = observer.OnCopyProgress;
    copyObserver.OnError = observer.OnCopyError;
    const TCopyResult copied = CopySourceFolder(settings, copyObserver);

    TRunResult result;
    // Filled in before the stop checks, so a cancelled or stopped copy still reports what it did.
    result.FilesCopied = copied.FilesCopied;
    result.FilesFailed = copied.Errors;
    if (copied.Cancelled) {
        result.Stop = TRunStop::CopyCancelled;
        return result;
    }
    if (!copied.StoppedBy.empty()) {
        // The observer has been told already, as for every copy error.
        result.Stop = TRunStop::DestFull;
        return result;
    }

    const CopiedPages pages(copied.Written);
    std::size_t pagesSeen = 0;
    TWalkObserver walkObserver;
    // Keeps the walk off pages that lay in the destination before and were not written by this
    // copy.
    walkObserver.Includes = [&pages](const std::string& path) { return pages.Holds(path); };
    walkObserver.OnPage = [&](const std::string& path) {
        // Holds the page last announced, so that it is still there when ConvertFolder throws; a
        // walk that ends without a throw has it cleared below.
        result.FailedPage = path;
        // The index counts from 0, so the first of three pages comes as 0 beside a total of 3.
        // Without an observer the answer is true.
        return !observer.OnPage || observer.OnPage(path, pagesSeen++, pages.Count());
    };
    walkObserver.OnWritten = [&result](const std::string&) { ++result.PagesConverted; };
    try {
        if (ConvertFolder(settings, dest, scripts, walkObserver).Cancelled)
            result.Stop = TRunStop::WalkCancelled;
    } catch (const EFileError& failure) {
        result.Stop = TRunStop::PageFailed;
        // PagesConverted keeps the count of pages written before the failure.
        result.Message = failure.what();
        return result;
    }
    result.FailedPage.clear();
    return result;
}

} // namespace quillory
