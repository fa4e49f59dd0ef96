#include "engine/ie4/DocLines.h"

#include "text/LineViews.h"
#include "platform/files/PageFile.h"

namespace quillory {

DocLines SplitLines(std::string_view bytes)
{
    const std::vector<std::string_view> views = LineViews(bytes);
    return DocLines(views.begin(), views.end());
}

std::string JoinLines(const DocLines& lines)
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

void LoadDocLines(DocLines& lines, const std::string& path)
{
    lines = SplitLines(ReadWholeFile(path));
}

void SaveDocLines(const DocLines& lines, const std::string& path)
{
    WritePageLines(path, lines, "\r\n");
}

} // namespace quillory
