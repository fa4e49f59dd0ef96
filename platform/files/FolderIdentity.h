#pragma once

#include <string>

namespace quillory {

/// Whether @p path names an existing folder, through links.
bool IsFolder(const std::string& path);

/// Whether @p a and @p b name the same existing file-system object, however
/// they are written (trailing slash, "..", links). A path that does not exist
/// is the same as nothing.
bool IsSameFolder(const std::string& a, const std::string& b);

/// Whether @p folder is @p inner or one of the folders above it, by identity.
/// Converting such a destination would rewrite the source's own pages.
bool HoldsFolder(const std::string& folder, const std::string& inner);

} // namespace quillory
