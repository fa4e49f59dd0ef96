/*
 * Splits page bytes into lines without their breaks and writes lines back with CRLF, whatever
 * breaks the page had before.
 */
#include "engine/DocLines.h"

#include "platform/PageFile.h"

namespace quillory {

DocLines SplitLines(std::string_view bytes)
{
    DocLines lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        // A CRLF pair counts as one break: "a\r\n\nb" gives "a", "" and "b", while a break at the
        // very end adds no empty line.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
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
