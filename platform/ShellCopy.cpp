#include "platform/ShellCopy.h"

#include "platform/DirectorySearch.h"

#include <algorithm>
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
    CopyPlanner(const fs::path& toFolder, const TCopyObserver& observer) : observer_(observer)
    {
        std::error_code ec;
        haveTarget_ = fs::exists(toFolder, ec);
        toFolder_ = toFolder;
    }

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
        if (IsTarget(from))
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

    std::vector<CopyStep>& Steps() { return steps_; }

private:
    bool IsTarget(const fs::path& folder) const
    {
        std::error_code ec;
        return haveTarget_ && fs::equivalent(folder, toFolder_, ec);
    }

    void Report(const std::string& message) const
    {
        if (observer_.OnError)
            observer_.OnError(message);
    }

    const TCopyObserver& observer_;
    fs::path toFolder_;
    bool haveTarget_ = false;
    std::vector<CopyStep> steps_;
};

// Removes what stands at @p to unless it is a folder that a folder may merge into.
void ClearWay(const fs::path& to, bool keepFolder)
{
    std::error_code ec;
    const auto status = fs::symlink_status(to, ec);
    if (ec || !fs::exists(status))
        return;
    if (keepFolder && fs::is_directory(status))
        return;
    if (fs::is_symlink(status))
        fs::remove(to);
}

void CopyOne(const CopyStep& step)
{
    switch (step.kind) {
    case CopyStep::Folder:
        ClearWay(step.to, true);
        fs::create_directories(step.to);
        break;
    case CopyStep::Link:
        if (fs::exists(fs::symlink_status(step.to)) && !fs::is_directory(fs::symlink_status(step.to)))
            fs::remove(step.to);
        fs::copy_symlink(step.from, step.to);
        break;
    case CopyStep::File:
        ClearWay(step.to, false);
        fs::copy_file(step.from, step.to, fs::copy_options::overwrite_existing);
        break;
    }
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

    const auto slash = fromPattern.find_last_of('/');
    const std::string sourceFolder = slash == std::string::npos ? "." : fromPattern.substr(0, slash + 1);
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

    size_t total = 0;
    for (const auto& step : planner.Steps())
        total += step.kind != CopyStep::Folder;

    size_t done = 0;
    for (const auto& step : planner.Steps()) {
        if (step.kind != CopyStep::Folder) {
            if (observer.OnProgress && !observer.OnProgress(step.from.string(), done, total)) {
                result.Cancelled = true;
                return result;
            }
            ++done;
        }
        try {
            CopyOne(step);
            result.FilesCopied += step.kind != CopyStep::Folder;
        } catch (const fs::filesystem_error& e) {
            report("Cannot copy " + step.from.string() + ": " + e.code().message());
        }
    }
    return result;
}

} // namespace quillory
