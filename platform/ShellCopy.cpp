#include "platform/ShellCopy.h"

#include "platform/AtomicFile.h"
#include "platform/DirectorySearch.h"
#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace quillory {

namespace {

struct CopyStep {
    enum Kind { Folder, File, Link } kind;
    fs::path from;
    fs::path to;
};

class CopyPlanner {
public:
    CopyPlanner(const fs::path& toFolder, const TCopyObserver& observer) : toFolder_(toFolder), observer_(observer) {}

    void Add(const fs::path& from, const fs::path& to)
    {
        std::error_code ec;
        const auto status = fs::symlink_status(from, ec);
        if (ec) {
            Report("Cannot copy " + from.string() + ": " + ec.message());
            return;
        }
        if (fs::is_symlink(status)) {
            steps_.push_back({CopyStep::Link, from, to});
            return;
        }
        if (!fs::is_directory(status)) {
            steps_.push_back({CopyStep::File, from, to});
            return;
        }
        if (fs::equivalent(from, toFolder_, ec))
            return;
        steps_.push_back({CopyStep::Folder, from, to});
        fs::directory_iterator it(from, ec), end;
        if (ec) {
            Report("Cannot read folder " + from.string() + ": " + ec.message());
            return;
        }
        std::vector<fs::path> children;
        for (; it != end; it.increment(ec)) {
            if (ec) {
                Report("Cannot read folder " + from.string() + ": " + ec.message());
                break;
            }
            children.push_back(it->path());
        }
        std::sort(children.begin(), children.end());
        for (const auto& child : children)
            Add(child, to / child.filename());
    }

    const std::vector<CopyStep>& Steps() const { return steps_; }

private:
    void Report(const std::string& message) const
    {
        if (observer_.OnError)
            observer_.OnError(message);
    }

    fs::path toFolder_;
    const TCopyObserver& observer_;
    std::vector<CopyStep> steps_;
};

[[noreturn]] void ThrowSystemError(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

void CopyBytes(int from, TAtomicFile& to)
{
    std::vector<char> chunk(1 << 17);
    for (;;) {
        const ssize_t n = ::read(from, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowSystemError("read");
        }
        if (n == 0)
            return;
        to.Write({chunk.data(), static_cast<std::size_t>(n)});
    }
}

void CopyFile(const fs::path& from, const fs::path& to)
{
    // Never blocks on a FIFO that stands where a file was expected.
    const TFileDescriptor source(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!source.IsOpen() || ::fstat(source.get(), &st) != 0)
        ThrowSystemError("open");
    if (!S_ISREG(st.st_mode))
        throw std::system_error(std::make_error_code(std::errc::not_supported));
    TAtomicFile target(to.string(), st.st_mode & 07777);
    CopyBytes(source.get(), target);
    target.Commit(false);
}

void CopyLink(const fs::path& from, const fs::path& to)
{
    const auto status = fs::symlink_status(to);
    if (fs::exists(status) && !fs::is_directory(status))
        fs::remove(to);
    fs::copy_symlink(from, to);
}

void MakeFolder(const fs::path& to)
{
    if (fs::is_symlink(fs::symlink_status(to)))
        fs::remove(to);
    fs::create_directories(to);
    RemoveTemporaryFiles(to.string());
}

void CopyOne(const CopyStep& step)
{
    switch (step.kind) {
    case CopyStep::Folder:
        MakeFolder(step.to);
        break;
    case CopyStep::Link:
        CopyLink(step.from, step.to);
        break;
    case CopyStep::File:
        CopyFile(step.from, step.to);
        break;
    }
}

bool MeansFull(const std::error_code& code)
{
    return code == std::errc::no_space_on_device || code.value() == EDQUOT;
}

} // namespace

TCopyResult ShellCopy(const std::string& fromPattern, const std::string& toFolder, const TCopyObserver& observer)
{
    TCopyResult result;
    const auto report = [&](const std::string& message) {
        ++result.Errors;
        if (observer.OnError)
            observer.OnError(message);
    };

    std::error_code ec;
    fs::create_directories(toFolder, ec);
    if (ec) {
        report("Cannot create folder " + toFolder + ": " + ec.message());
        return result;
    }
    RemoveTemporaryFiles(toFolder);

    const auto slash = fromPattern.find_last_of('/');
    const std::string sourceFolder = slash == std::string::npos ? "./" : fromPattern.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? fromPattern : fromPattern.substr(slash + 1);

    TCopyObserver counting = observer;
    counting.OnError = report;
    CopyPlanner planner(toFolder, counting);
    if (!fs::is_directory(sourceFolder, ec)) {
        report("Cannot read folder " + sourceFolder);
        return result;
    }
    for (const auto& entry : FindEntries(sourceFolder + "*.*", faAnyFile)) {
        if (entry.Name == "." || entry.Name == ".." || !WildcardMatches(pattern, entry.Name))
            continue;
        planner.Add(fs::path(sourceFolder) / entry.Name, fs::path(toFolder) / entry.Name);
    }

    const auto& steps = planner.Steps();
    const size_t total = std::count_if(
        steps.begin(), steps.end(), [](const CopyStep& step) { return step.kind != CopyStep::Folder; });

    size_t done = 0;
    for (const auto& step : steps) {
        if (step.kind != CopyStep::Folder) {
            if (observer.OnProgress && !observer.OnProgress(step.from.string(), done, total)) {
                result.Cancelled = true;
                return result;
            }
            ++done;
        }
        try {
            CopyOne(step);
            if (step.kind != CopyStep::Folder) {
                ++result.FilesCopied;
                result.Written.push_back(step.to.string());
            }
        } catch (const std::system_error& e) {
            const std::string message = "Cannot copy " + step.from.string() + ": " + e.code().message();
            report(message);
            // Every later file would fail the same way, and leave nothing useful.
            if (MeansFull(e.code())) {
                result.StoppedBy = message;
                return result;
            }
        }
    }
    return result;
}

} // namespace quillory
