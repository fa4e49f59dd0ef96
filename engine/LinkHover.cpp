#include "engine/LinkHover.h"

#include "engine/CollapseTagSpaces.h"
#include "engine/LineEdits.h"
#include "engine/SearchRule.h"
#include "platform/AsciiCase.h"

#include <optional>
#include <string_view>

namespace quillory {

namespace {

// The anchor and font fragments both come to the tag name followed by these.
constexpr std::string_view kHoverAttributes = R"( onMouseOver="this.className='over'" onMouseOut="this.className=''")";
constexpr std::string_view kAnchorName = "<a";
constexpr std::string_view kFontName = "<font";
static_assert(kAnchorName.size() + kHoverAttributes.size() == 69 && kFontName.size() + kHoverAttributes.size() == 72);

// One time through the rewrite of @p piece: positions are 1-based within the
// piece; the link's position, found with the first "<a "'s spaces collapsed,
// is taken back to the piece itself before it is compared. Inserts the
// attributes after the chosen tag name and returns the 0-based position they
// went to, or nothing when the piece is left alone.
std::optional<std::size_t> RewritePiece(std::string& piece)
{
    const std::size_t link = FindTextCollapsed(piece, "<a ", "<a href");
    if (link == 0)
        return std::nullopt;
    const std::size_t mouseOver = FindText(piece, "onmouseover");
    const std::size_t image = FindText(piece, "<IMG SRC");
    if (link <= mouseOver || link <= image)
        return std::nullopt;
    const std::size_t font = FindText(piece, kFontName);
    const std::size_t at = link < font ? font - 1 + kFontName.size() : link - 1 + kAnchorName.size();
    piece.insert(at, kHoverAttributes);
    return at;
}

std::string StyleBlock(const TEffectSettings& settings)
{
    return "<STYLE>.over{font-size: " + settings.LinkSize + "pt;color: " + settings.LinkColor
        + ";font-weight: " + settings.FontWeight + ";font-style: " + settings.FontStyle + "}</STYLE>";
}

} // namespace

std::vector<std::size_t> LinkHoverPoints(std::string_view line)
{
    std::vector<std::size_t> points;
    std::string piece;
    std::size_t rest = 0; // 0-based start of what is still to be cut
    while (rest < line.size()) {
        const std::size_t close = FindText(line, "/a>", rest + 1);
        if (close == 0)
            break;
        const std::size_t end = close + 2; // just past the ">"
        piece.assign(line.substr(rest, end - rest));
        // A second time through changes nothing when the first did not; what
        // it finds after the first insertion is taken back over it.
        if (const auto first = RewritePiece(piece)) {
            points.push_back(rest + *first);
            if (const auto second = RewritePiece(piece))
                points.push_back(rest + (*second > *first ? *second - kHoverAttributes.size() : *second));
        }
        rest = end;
    }
    return points;
}

void AddLinkHover(TEffectSettings& settings, DocLines& lines)
{
    if (settings.BodyLine < 0 || static_cast<std::size_t>(settings.BodyLine) + 1 >= lines.size())
        return;
    std::string& joined = lines[static_cast<std::size_t>(settings.BodyLine) + 1];
    const std::vector<std::size_t> points = LinkHoverPoints(joined);
    // The fragments that take the place of the tag names spell them in small letters.
    for (const std::size_t point : points) {
        for (std::size_t k = point; k-- > 0 && joined[k] != '<';)
            joined[k] = LowerAscii(joined[k]);
    }
    // Half as much room again, so that the later passes (numbering the images
    // above all) insert into the line where it stands.
    InsertAtPositions(joined, points, [](std::size_t) { return kHoverAttributes; },
        joined.size() / 2);
}

void AddHoverStyle(TEffectSettings& settings, DocLines& lines)
{
    InsertAfterFirstTag(lines, "</head>", StyleBlock(settings));
}

} // namespace quillory
