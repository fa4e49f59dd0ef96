/*
 * Produces page lines in two forms for comparison, as CR LF bytes and with the body joined into
 * one line.
 */
#include "tests/support/PageLines.h"

#include "engine/page/SearchRule.h"

namespace quillory::testing {

std::string CrLfJoined(const DocLines& lines)
{
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

void JoinBodyLines(TPageInHand& page, DocLines& lines)
{
    page.BodyLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // There is no break, so the last match wins.
        if (ContainsText(lines[i], "<body"))
            page.BodyLine = static_cast<std::int32_t>(i);
    }
    const auto first = static_cast<std::size_t>(page.BodyLine) + 1;
    if (first >= lines.size())
        return;

    std::string joined = std::move(lines[first]);
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        joined += ' ';
        joined += lines[i];
    }
    // Drops the moved-from line and all after it before the joined one goes in: "a", "<body>",
    // "x", "y" becomes "a", "<body>", "x y".
    lines.resize(first);
    lines.push_back(std::move(joined));
}

} // namespace quillory::testing
