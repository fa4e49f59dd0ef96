#pragma once

#include <string>

namespace quillory {

/// Reads the whole file at @p path as bytes.
/// Throws EFileError "Cannot open file PATH" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

} // namespace quillory
