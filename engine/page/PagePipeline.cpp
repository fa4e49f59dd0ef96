#include "engine/page/PagePipeline.h"

#include "engine/ie4/AnimationMarkup.h"
#include "engine/current/CurrentPage.h"
#include "engine/ie4/ImageTransitions.h"
#include "engine/ie4/LinkHover.h"
#include "engine/ie4/PageTransitions.h"
#include "engine/page/SearchRule.h"
#include "engine/page/WebPage.h"
#include "platform/DescriptorIo.h"
#include "platform/LineBreakFinder.h"
#include "platform/PageFile.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quillory {

namespace {

constexpr std::string_view kLineBreaks = "\r\n";

// What loading the page and JoinBodyLines give, made straight from the page's
// bytes: the lines after the body line never exist one by one, and the joined
// line takes over the bytes' own storage.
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

// The effect passes, in a fixed order: each pass searches the lines as the
// passes before it left them.
void RunEffectPasses(const TEffectSettings& settings, TPageInHand& page, DocLines& lines, const TScriptTexts& scripts)
{
    if (settings.LinksOn) {
        AddLinkHover(page, lines);
        AddHoverStyle(settings, lines);
    }
    if (settings.EnterTransOn || settings.ExitTransOn)
        AddPageTransitions(settings, lines);
    if (settings.OtherTransOn)
        AddImageTransitions(settings, page, lines, scripts.BrowserCheck);
    if (settings.AnimationOn) {
        MarkAnimatedElements(settings, page, lines);
        if (page.AnimInserted)
            InsertAnimationScript(lines, scripts.AnimationScript);
    }
}

} // namespace

bool IsWebPage(const DocLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return ContainsText(line, "<html"); });
}

void JoinBodyLines(TPageInHand& page, DocLines& lines)
{
    page.BodyLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (ContainsText(lines[i], "<body"))
            page.BodyLine = static_cast<std::int32_t>(i);
    }
    const auto first = static_cast<std::size_t>(page.BodyLine) + 1;
    if (first >= lines.size())
        return;

    std::size_t size = 0;
    for (std::size_t i = first; i < lines.size(); ++i)
        size += lines[i].size() + 1;
    std::string joined = std::move(lines[first]);
    joined.reserve(size);
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        joined += ' ';
        joined += lines[i];
    }
    lines.resize(first);
    lines.push_back(std::move(joined));
    // The joined lines' slots are not needed again.
    lines.shrink_to_fit();
}

bool ConvertPage(const TEffectSettings& settings, TPageInHand& page, DocLines& lines, const TScriptTexts& scripts)
{
    std::string bytes = ReadWholeFile(page.DestDir + page.FileName);
    TConvertedPage converted;
    const bool isPage = ConvertPageBytes(settings, page, bytes, converted, scripts);
    lines = !isPage         ? SplitLines(bytes)
        : converted.AsBytes ? SplitLines(WrittenBytes(converted))
                            : std::move(converted.Lines);
    return isPage;
}

bool ConvertPageBytes(const TEffectSettings& settings, TPageInHand& page, std::string& bytes, TConvertedPage& converted,
    const TScriptTexts& scripts)
{
    if (settings.Target == TOutputTarget::otCurrent) {
        if (!ConvertCurrentPage(settings, page, bytes, converted.Insertion, scripts))
            return false;
        converted.Bytes = std::move(bytes);
        converted.AsBytes = true;
        return true;
    }
    if (!HoldsWebPage(bytes))
        return false;
    LoadJoinedPage(page, converted.Lines, std::move(bytes));
    RunEffectPasses(settings, page, converted.Lines, scripts);
    return true;
}

namespace {

// The converted bytes of a page for today's browsers, in the three pieces
// that the insertion makes of them.
std::array<std::string_view, 3> BytePieces(const TConvertedPage& converted)
{
    const std::string_view bytes = converted.Bytes;
    const std::size_t at = converted.Insertion.At;
    return {bytes.substr(0, at), converted.Insertion.Text, bytes.substr(at)};
}

} // namespace

std::string WrittenBytes(const TConvertedPage& converted)
{
    if (!converted.AsBytes)
        return JoinLines(converted.Lines);
    std::string bytes;
    bytes.reserve(converted.Bytes.size() + converted.Insertion.Text.size());
    for (const std::string_view piece : BytePieces(converted))
        bytes += piece;
    return bytes;
}

void WriteConvertedPage(int fd, const TConvertedPage& converted)
{
    if (converted.AsBytes)
        WriteAll(fd, BytePieces(converted));
    else
        WriteLines(fd, converted.Lines, "\r\n");
}

} // namespace quillory
