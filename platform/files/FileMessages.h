#pragma once

#include <string>
#include <system_error>

namespace quillory {

// What the platform's file services tell the user, in one place.

/// "Cannot open file PATH": a file that could not be read.
std::string OpenFileMessage(const std::string& path);

/// "Cannot create file PATH": a file that could not be written.
std::string CreateFileMessage(const std::string& path);

/// "Cannot read PATH: REASON" or "Cannot write PATH: REASON".
std::string ReadWriteMessage(const std::string& path, bool writing, const std::error_code& reason);

/// The system's reason for @p code, in words a user understands.
std::string ReasonText(const std::error_code& code);

} // namespace quillory
