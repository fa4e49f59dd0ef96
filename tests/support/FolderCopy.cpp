/*
 * Turns two paths into open folder descriptors and a wildcard, then hands them to CopyBetween. The
 * target is made and opened before the source is looked at, so a missing source still leaves the
 * target folder behind. Either failure goes through OneFailure, which both fills the result and
 * tells the observer.
 */
#include "tests/support/FolderCopy.h"

#include "platform/files/FileDescriptor.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>

namespace quillory::testing {

namespace {

TCopyResult OneFailure(const TCopyObserver& observer, const TCopyFailure& failure)
{
    TCopyResult result;
    result.Errors = 1;
    result.Failures.push_back(failure);
    if (observer.OnError)
        observer.OnError(FailureMessage(failure));
    return result;
}

} // namespace

TCopyResult CopyFolder(const std::string& fromPattern, const std::string& toFolder, const TCopyObserver& observer)
{
    std::error_code ec;
    std::filesystem::create_directories(toFolder, ec);
    const TFileDescriptor to(::open(toFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // ec comes first because it holds the cause when the folder could not be made; errno speaks
    // only for the open.
    if (ec || !to.IsOpen())
        return OneFailure(observer, {toFolder, true, ec ? ec : std::error_code(errno, std::generic_category())});

    const auto slash = fromPattern.find_last_of('/');
    const std::string sourceFolder = slash == std::string::npos ? "./" : fromPattern.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? fromPattern : fromPattern.substr(slash + 1);
    const TFileDescriptor from(::open(sourceFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!from.IsOpen())
        return OneFailure(observer, {sourceFolder, false, std::error_code(errno, std::generic_category())});
    return CopyBetween({from.get(), sourceFolder, to.get(), toFolder}, pattern, observer);
}

} // namespace quillory::testing
