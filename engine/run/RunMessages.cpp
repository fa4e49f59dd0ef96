/*
 * Builds the texts of a run by joining fixed words with the paths and reasons handed in. Each
 * function returns a fresh string and keeps no state, so the calls need no order, and nothing is
 * shown or logged here.
 */
#include "engine/run/RunMessages.h"

#include "platform/files/FileMessages.h"
#include "platform/files/ShellCopy.h"

namespace quillory {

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
        // Stops without a fixed refusal text give an empty string. A stop added to the enum lands
        // here silently until it gets a case of its own.
        return {};
    }
}

std::string DestInUseMessage(const std::string& holder)
{
    return "Destination directory is in use by another conversion, into " + holder + ".";
}

std::string UnclaimedMessage(const std::string& dest, std::string_view what)
{
    return "Other conversions are not kept out of " + dest + ": " + std::string(what);
}

std::string FolderFailureMessage(std::string_view action, const std::string& folder, const std::string& reason)
{
    return "Cannot " + std::string(action) + " folder " + folder + ": " + reason;
}

std::string PageWriteMessage(const std::string& page, const std::error_code& reason)
{
    return CreateFileMessage(page) + ": " + ReasonText(reason);
}

std::string ConvertFailureMessage(const std::string& page, std::string_view what)
{
    // With an empty what the colon goes too, and the text ends at the page's path.
    return "Cannot convert " + page + (what.empty() ? "" : ": " + std::string(what));
}

std::string OutOfMemoryMessage(const std::string& page)
{
    return "Not enough memory to convert " + page;
}

std::string TooLargeMessage(const std::string& page, std::size_t largest)
{
    // The limit comes in bytes and is told in whole units of 1048576, rounded down: 67108864 gives
    // 64, 1500000 gives 1.
    return page + " is larger than " + std::to_string(largest >> 20) + " MB: copied unconverted";
}

std::string DiskWriteMessage(const std::string& dest, const std::error_code& reason)
{
    return "Cannot write " + dest + " to its disk: " + reason.message();
}

} // namespace quillory
