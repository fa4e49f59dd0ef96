#include "engine/ie4/LinkHover.h"

#include "engine/ie4/CollapseTagSpaces.h"
#include "engine/page/LineEdits.h"
#include "engine/page/SearchRule.h"
#include "platform/AsciiCase.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillory {

namespace {

// The anchor and font fragments both come to the tag name followed by these.
constexpr std::string_view kHoverAttributes = R"( onMouseOver="this.className='over'" onMouseOut="this.className=''")";
constexpr std::string_view kAnchorName = "<a";
constexpr std::string_view kFontName = "<font";
static_assert(kAnchorName.size() + kHoverAttributes.size() == 69 && kFontName.size() + kHoverAttributes.size() == 72);

// The first occurrence of a fragment at or after a rising position of a
// line; each byte is searched once however often it is asked.
class OccurrenceFinder {
public:
    OccurrenceFinder(std::string_view line, std::string_view fragment)
        : line_(line)
        , fragment_(fragment)
        , next_(Find(0))
    {
    }

    // The 1-based position within line[from, end) of the first occurrence
    // that starts at or after @p from, or 0 when none lies wholly inside.
    std::size_t Within(std::size_t from, std::size_t end)
    {
        if (next_ < from)
            next_ = Find(from);
        if (next_ == std::string_view::npos || next_ + fragment_.size() > end)
            return 0;
        return next_ - from + 1;
    }

private:
    std::size_t Find(std::size_t from) const { return FindText(line_, fragment_, from + 1) - 1; }

    std::string_view line_;
    std::string_view fragment_;
    std::size_t next_; // 0-based; npos when there is none
};

// Where a piece's first occurrences of the fragments the rule compares are:
// 1-based within the piece, 0 when absent.
struct PieceMarks {
    std::size_t MouseOver = 0;
    std::size_t Image = 0;
    std::size_t Font = 0;
};

PieceMarks MarksOf(std::string_view piece)
{
    return {FindText(piece, "onmouseover"), FindText(piece, "<IMG SRC"), FindText(piece, kFontName)};
}

struct Choice {
    std::size_t At; ///< 0-based: where the attributes go, after the tag name
    std::size_t Link; ///< 0-based start of the chosen "<a"
    bool InFont; ///< a font tag after the link takes them
};

// One time through the rewrite of a piece: positions are 1-based within the
// piece; the link's position, found with the first "<a "'s spaces collapsed,
// is taken back to the piece itself before it is compared.
std::optional<Choice> ChooseLink(std::string_view piece, const PieceMarks& marks)
{
    const std::size_t link = FindTextCollapsed(piece, "<a ", "<a href");
    if (link == 0 || link <= marks.MouseOver || link <= marks.Image)
        return std::nullopt;
    if (link < marks.Font)
        return Choice{marks.Font - 1 + kFontName.size(), link - 1, true};
    return Choice{link - 1 + kAnchorName.size(), link - 1, false};
}

// Whether @p piece holds "<a", spaces and "href" anywhere but at the 0-based
// @p except. Once the attributes went in after the "<a" at @p except, only
// such another link can be chosen a second time: they hold no "<", and they
// part that "<a" from its "href".
bool HasOtherLink(std::string_view piece, std::size_t except)
{
    for (std::size_t p = FindText(piece, kAnchorName); p != 0; p = FindText(piece, kAnchorName, p + 1)) {
        std::size_t at = p - 1 + kAnchorName.size();
        if (p - 1 == except || at >= piece.size() || piece[at] != ' ')
            continue;
        while (at < piece.size() && piece[at] == ' ')
            ++at;
        if (FindText(piece.substr(at, 4), "href") == 1)
            return true;
    }
    return false;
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
    // Most pieces hold none of these: each is looked for once over the line.
    OccurrenceFinder mouseOver(line, "onmouseover");
    OccurrenceFinder image(line, "<IMG SRC");
    OccurrenceFinder font(line, kFontName);
    // The line is cut just past every "/a>"; what follows the last one stays.
    for (std::size_t start = 0, close; (close = FindText(line, "/a>", start + 1)) != 0; start = close + 2) {
        const std::size_t end = close + 2; // just past the ">"
        const std::string_view piece = line.substr(start, end - start);
        const auto first =
            ChooseLink(piece, {mouseOver.Within(start, end), image.Within(start, end), font.Within(start, end)});
        if (!first)
            continue;
        points.push_back(start + first->At);
        if (!first->InFont && !HasOtherLink(piece, first->Link))
            continue;
        // A second time through, over the piece as the first left it; what it
        // finds after the first insertion is taken back over it.
        std::string rewritten(piece);
        rewritten.insert(first->At, kHoverAttributes);
        if (const auto second = ChooseLink(rewritten, MarksOf(rewritten)))
            points.push_back(start + (second->At > first->At ? second->At - kHoverAttributes.size() : second->At));
    }
    return points;
}

void AddLinkHover(const TPageInHand& page, DocLines& lines)
{
    if (page.BodyLine < 0 || static_cast<std::size_t>(page.BodyLine) + 1 >= lines.size())
        return;
    std::string& joined = lines[static_cast<std::size_t>(page.BodyLine) + 1];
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

void AddHoverStyle(const TEffectSettings& settings, DocLines& lines)
{
    InsertAfterFirstTag(lines, "</head>", StyleBlock(settings));
}

} // namespace quillory
