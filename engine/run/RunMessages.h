#pragma once

#include "engine/run/RunStop.h"

#include <string>
#include <string_view>
#include <system_error>

namespace quillory {

// What a run tells the user, in one place; paths come as the user gave them.

/// The text a refusal of CheckRunFolders is told with.
std::string RefusalMessage(TRunStop stop);

/// Another run holds the destination, one above it or one below it: the
/// one into @p holder.
std::string DestInUseMessage(const std::string& holder);

/// Other runs are not kept out of @p dest, for the reason @p what.
std::string UnclaimedMessage(const std::string& dest, std::string_view what);

/// A folder of the run that could not be made or opened: "Cannot ACTION
/// folder PATH: REASON".
std::string FolderFailureMessage(std::string_view action, const std::string& folder, const std::string& reason);

/// A page that could not be written to @p page.
std::string PageWriteMessage(const std::string& page, const std::error_code& reason);

/// A page whose conversion failed, with what went wrong when known.
std::string ConvertFailureMessage(const std::string& page, std::string_view what = {});

/// A page too large for the memory left.
std::string OutOfMemoryMessage(const std::string& page);

/// A page larger than a run converts, copied as it is.
std::string TooLargeMessage(const std::string& page, std::size_t largest);

/// What the run wrote did not reach its disk.
std::string DiskWriteMessage(const std::string& dest, const std::error_code& reason);

} // namespace quillory
