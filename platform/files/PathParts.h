#pragma once

#include <string>
#include <string_view>

namespace quillory {

/// The folder part of @p path, before its last "/": "" for a name alone,
/// "/" for a name in the root.
std::string_view ParentOf(std::string_view path);

/// The last name of @p path, after its last "/".
std::string_view LastNameOf(std::string_view path);

/// @p name in @p folder, with one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace quillory
