#include "engine/ie4/AnimationMarkup.h"

#include "engine/ie4/ImageTags.h"
#include "engine/ie4/LineEdits.h"
#include "engine/page/SearchRule.h"

#include <climits>
#include <string_view>

namespace quillory {

namespace {

constexpr std::string_view kLoadAttribute = R"x( onload="animationDynamic()" )x";

std::string AnimationAttribute(const TEffectSettings& settings)
{
    return R"( animdyn=")" + settings.Animation
        + R"(" style="position: relative !important; left: 10000 !important" )";
}

// Each image's mark goes directly after its "<img".
std::vector<std::size_t> ImageMarkPoints(std::string_view line)
{
    return ImageSourceTags(line, std::string_view("<img").size());
}

// Marks the places that @p markPoints finds on every line; returns whether
// any was marked.
template <typename MarkPoints>
bool MarkEveryLine(DocLines& lines, std::string_view attribute, MarkPoints markPoints)
{
    bool marked = false;
    for (auto& line : lines) {
        const std::vector<std::size_t> points = markPoints(line);
        InsertAtPositions(line, points, [attribute](std::size_t) { return attribute; });
        marked = marked || !points.empty();
    }
    return marked;
}

} // namespace

// Marking always takes the first heading of the lowest level still ahead on
// the line, which comes to marking every heading that no heading of a lower
// level follows.
std::vector<std::size_t> HeadingMarkPoints(std::string_view line)
{
    struct Heading {
        std::size_t end;
        char level;
    };
    std::vector<Heading> headings;
    for (std::size_t p = FindText(line, "<h"); p != 0; p = FindText(line, "<h", p + 1)) {
        const std::size_t digit = p + 1; // 0-based index of the character after "<h"
        if (digit < line.size() && line[digit] >= '1' && line[digit] <= '9')
            headings.push_back({digit + 1, line[digit]});
    }
    std::vector<std::size_t> points;
    char lowestAfter = CHAR_MAX;
    for (auto heading = headings.rbegin(); heading != headings.rend(); ++heading) {
        if (heading->level <= lowestAfter) {
            points.push_back(heading->end);
            lowestAfter = heading->level;
        }
    }
    return {points.rbegin(), points.rend()};
}

void MarkAnimatedElements(const TEffectSettings& settings, TPageInHand& page, DocLines& lines)
{
    page.AnimInserted = false;
    const std::string attribute = AnimationAttribute(settings);
    if (settings.AniHeadings && MarkEveryLine(lines, attribute, HeadingMarkPoints))
        page.AnimInserted = true;
    if (settings.AniImages && MarkEveryLine(lines, attribute, ImageMarkPoints))
        page.AnimInserted = true;
    if (page.AnimInserted)
        InsertAfterFirstTag(lines, "<body", kLoadAttribute);
}

void InsertAnimationScript(DocLines& lines, const std::vector<std::string>& scriptLines)
{
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        const std::size_t p = FindText(*line, "</head>");
        if (p == 0)
            continue;
        std::string tail = CutLine(*line, p - 1);
        const auto at = lines.insert(line + 1, scriptLines.begin(), scriptLines.end());
        lines.insert(at + static_cast<std::ptrdiff_t>(scriptLines.size()), std::move(tail));
        return;
    }
}

} // namespace quillory
