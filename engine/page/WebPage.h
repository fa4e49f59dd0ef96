#pragma once

#include <string_view>

namespace quillory {

/// Whether the bytes of a file named like a page hold a web page: text that
/// holds "<html" in any letter case. A NUL byte in its first 4 KB makes it no
/// text, as an editor's swap file or an archive of pages named like a page is.
bool HoldsWebPage(std::string_view bytes);

} // namespace quillory
