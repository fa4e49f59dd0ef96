#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillory {

/// The names of the files a run takes for pages, a wildcard matched as the
/// Windows directory search matches it (WildcardMatches).
inline constexpr std::string_view kPagePattern = "*.htm*";

/// Whether a file of @p name is taken for a page: its name matches
/// kPagePattern.
bool IsPageName(const std::string& name);

/// The first bytes of a file in which a NUL byte makes it no text.
inline constexpr std::size_t kFirstBlock = 4096;

/// Whether the bytes of a file named like a page hold a web page: text that
/// holds "<html" in any letter case. A NUL byte in its first block makes it
/// no text, as an editor's swap file or an archive of pages named like a
/// page is.
bool HoldsWebPage(std::string_view bytes);

} // namespace quillory
