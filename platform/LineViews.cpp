/*
 * Splits bytes into lines at LF, CR or CRLF, as views into the caller's buffer, which must outlive
 * them.
 */
#include "platform/LineViews.h"

namespace quillory {

std::vector<std::string_view> LineViews(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        // CRLF is one break: "a\r\n\nb" gives "a", "" and "b".
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace quillory
