#include "engine/ie4/JoinedPage.h"

#include "engine/page/SearchRule.h"
#include "text/LineBreakFinder.h"

#include <cstring>

namespace quillory {

namespace {

constexpr std::string_view kLineBreaks = "\r\n";

} // namespace

void LoadJoinedPage(TPageInHand& page, DocLines& lines, std::string bytes)
{
    std::size_t lastBody = std::string::npos;
    for (std::size_t p = FindText(bytes, "<body"); p != 0; p = FindText(bytes, "<body", p + 1))
        lastBody = p - 1;
    // The body line starts after the last break before its "<body" (npos + 1
    // is 0), or is the first line when there is none.
    const std::size_t bodyStart = lastBody == std::string::npos ? 0 : bytes.find_last_of(kLineBreaks, lastBody) + 1;
    TLineBreakFinder breaks(bytes, bodyStart);
    const std::size_t bodyEnd = breaks.Next(bodyStart);
    lines = SplitLines(std::string_view(bytes).substr(0, bodyStart));
    lines.emplace_back(std::string_view(bytes).substr(bodyStart, bodyEnd - bodyStart));
    page.BodyLine = static_cast<std::int32_t>(lines.size() - 1);
    if (bodyEnd == bytes.size() || breaks.Past(bodyEnd) == bytes.size())
        return;

    std::size_t read = breaks.Past(bodyEnd);
    // The last line's own break ends the page; each other one becomes a space.
    std::size_t end = bytes.size();
    if (bytes[end - 1] == '\n' || bytes[end - 1] == '\r') {
        --end;
        if (bytes[end] == '\n' && end > read && bytes[end - 1] == '\r')
            --end;
    }
    TLineBreakFinder joinBreaks(std::string_view(bytes).substr(0, end), read);
    std::size_t write = 0;
    for (;;) {
        const std::size_t lineEnd = joinBreaks.Next(read);
        std::memmove(bytes.data() + write, bytes.data() + read, lineEnd - read);
        write += lineEnd - read;
        if (lineEnd == end)
            break;
        read = joinBreaks.Past(lineEnd);
        bytes[write++] = ' ';
    }
    bytes.resize(write);
    lines.push_back(std::move(bytes));
}

} // namespace quillory
