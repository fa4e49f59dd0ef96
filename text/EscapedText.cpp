/*
 * Copies a text byte by byte, turning each control byte into a backslash with its letter or, where
 * it has none, with three octal digits.
 */
#include "text/EscapedText.h"

namespace quillory {

namespace {

// The escapes of C that ls writes too; other control characters go octal.
constexpr std::string_view kNamedControls = "\a\b\t\n\v\f\r";
// In step with kNamedControls: the index found there picks the letter here.
constexpr std::string_view kNamedLetters = "abtnvfr";

} // namespace

std::string EscapeControls(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Unsigned, since a UTF-8 byte in a signed char would be negative and pass for a control.
        const auto byte = static_cast<unsigned char>(c);
        if (const auto named = kNamedControls.find(c); named != std::string_view::npos) {
            escaped += '\\';
            escaped += kNamedLetters[named];
        } else if (byte < 0x20 || byte == 0x7f) {
            escaped += '\\';
            // ESC, 0x1B, gives 0, 3, 3; with the width fixed, a digit that follows stays apart.
            escaped += static_cast<char>('0' + (byte >> 6));
            escaped += static_cast<char>('0' + ((byte >> 3) & 7));
            escaped += static_cast<char>('0' + (byte & 7));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace quillory
