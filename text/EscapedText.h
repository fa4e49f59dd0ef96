#pragma once

#include <string>
#include <string_view>

namespace quillory {

/// @p text with its control characters written as C escapes ("\n", "\033"),
/// as `ls --quoting-style=escape` writes names, so that a file name in a
/// message can neither drive a terminal nor split the message. Other bytes,
/// backslashes of registry paths and UTF-8 among them, stay as they are.
std::string EscapeControls(std::string_view text);

} // namespace quillory
