#include "engine/ie4/LineEdits.h"

#include "engine/page/SearchRule.h"

namespace quillory {

std::string CutLine(std::string& line, std::size_t at)
{
    if (at >= line.size() - at) {
        std::string tail = line.substr(at);
        line.resize(at);
        return tail;
    }
    // A cut near the front of a long line moves the line into the tail.
    std::string head = line.substr(0, at);
    line.erase(0, at);
    std::swap(head, line);
    return head;
}

bool InsertAfterFirstTag(DocLines& lines, std::string_view tag, std::string_view text)
{
    for (auto& line : lines) {
        if (const std::size_t p = FindText(line, tag)) {
            line.insert(p - 1 + tag.size(), text);
            return true;
        }
    }
    return false;
}

} // namespace quillory
