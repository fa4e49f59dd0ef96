/*
 * Cuts a text from break to break with one TLineBreakFinder, which needs the rising positions that
 * start gives it.
 */
#include "text/LineViews.h"

#include "text/LineBreakFinder.h"

namespace quillory {

std::vector<std::string_view> LineViews(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    TLineBreakFinder breaks(bytes);
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = breaks.Next(start);
        lines.push_back(bytes.substr(start, end - start));
        if (end == bytes.size())
            break;
        // For "a\n" this is 2, the size, so no empty line follows.
        start = breaks.Past(end);
    }
    return lines;
}

} // namespace quillory
