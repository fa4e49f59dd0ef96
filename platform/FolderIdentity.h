#pragma once

#include <string>

namespace quillory {

/// Whether @p a and @p b name the same existing file-system object, however
/// they are written (trailing slash, "..", links). A path that does not exist
/// is the same as nothing.
bool IsSameFolder(const std::string& a, const std::string& b);

} // namespace quillory
