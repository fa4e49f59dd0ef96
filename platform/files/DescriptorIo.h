#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

/// Reads @p fd to its end, with room for @p sizeHint bytes made at once.
/// Throws std::system_error with the system's reason.
std::string ReadToEnd(int fd, std::size_t sizeHint = 0);

/// Writes every byte of @p bytes to @p fd.
/// Throws std::system_error with the system's reason.
void WriteAll(int fd, std::string_view bytes);

/// Writes every byte of @p pieces to @p fd, one after the other, in as few
/// writes as the system allows.
/// Throws std::system_error with the system's reason.
void WriteAll(int fd, std::span<const std::string_view> pieces);

/// Writes @p lines to @p fd, each followed by @p lineEnd; small lines are
/// gathered into writes of a useful size, long ones go out as they are,
/// never first copied into one piece.
/// Throws std::system_error with the system's reason.
void WriteLines(int fd, const std::vector<std::string>& lines, std::string_view lineEnd);

} // namespace quillory
