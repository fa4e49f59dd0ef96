#pragma once

#include <string>
#include <string_view>

namespace quillory {

/// UTF-8 text as UTF-16 code units; an invalid byte becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

/// UTF-16 code units as UTF-8 text; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace quillory
