#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory {

/// Reads the whole file at @p path as bytes.
/// Throws EFileError "Cannot open file PATH" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

/// Replaces the page at @p path with @p bytes.
/// Writes a temporary file beside the page and renames it over the page, so a
/// failed write leaves the page as it was and a symbolic link is replaced, not
/// written through. Keeps the page's permission bits. A page whose owner write
/// bit is clear (read-only) is not written.
/// Throws EFileError "Cannot create file PATH" on any failure.
void WritePageFile(const std::string& path, std::string_view bytes);

/// Replaces the page at @p path, as WritePageFile does, with @p lines each
/// followed by @p lineEnd; the bytes are written as they are, never first
/// gathered into one copy of the page.
/// Throws EFileError "Cannot create file PATH" on any failure.
void WritePageLines(const std::string& path, const std::vector<std::string>& lines, std::string_view lineEnd);

} // namespace quillory
