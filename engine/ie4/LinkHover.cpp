#include "engine/ie4/LinkHover.h"

#include "engine/ie4/LineEdits.h"
#include "engine/page/SearchRule.h"
#include "engine/settings/LinkSize.h"
#include "text/AsciiCase.h"
#include "text/TwoByteFinder.h"

#include <string>
#include <string_view>
#include <utility>

namespace quillory {

namespace {

// The anchor and font fragments both come to the tag name followed by these.
constexpr std::string_view kHoverAttributes = R"( onMouseOver="this.className='over'" onMouseOut="this.className=''")";
constexpr std::string_view kAnchorName = "<a";
constexpr std::string_view kFontName = "<font";
constexpr std::string_view kImageName = "<IMG SRC";
constexpr std::string_view kMouseOver = "onmouseover";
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

    // The 0-based position of the first occurrence that starts at or after
    // @p from and lies wholly before @p end, or npos.
    std::size_t Within(std::size_t from, std::size_t end)
    {
        if (next_ < from)
            next_ = Find(from);
        if (next_ == std::string_view::npos || next_ + fragment_.size() > end)
            return std::string_view::npos;
        return next_;
    }

private:
    std::size_t Find(std::size_t from) const { return FindText(line_, fragment_, from + 1) - 1; }

    std::string_view line_;
    std::string_view fragment_;
    std::size_t next_; // npos when there is none
};

constexpr std::size_t kNone = std::string_view::npos;

// What the rule asks of the tags of one piece: 0-based positions in the
// line, kNone when absent.
struct PieceTags {
    std::size_t FirstAnchor = kNone; ///< the first "<a "
    bool FirstAnchorHasHref = false; ///< spaces and "href" follow its "<a"
    std::size_t ExactHrefs[2] = {kNone, kNone}; ///< the first two "<a href", one space
    std::size_t Font = kNone; ///< the first "<font"
    std::size_t Image = kNone; ///< the first "<IMG SRC"

    // Takes in the tag whose "<" stands at @p at.
    void Add(std::string_view line, std::size_t at)
    {
        const char name = at + 1 < line.size() ? LowerAscii(line[at + 1]) : '\0';
        if (name == 'a' && at + 2 < line.size() && line[at + 2] == ' ') {
            std::size_t after = at + 3;
            while (after < line.size() && line[after] == ' ')
                ++after;
            const bool href = HoldsAsciiAt(line, after, "href");
            if (FirstAnchor == kNone) {
                FirstAnchor = at;
                FirstAnchorHasHref = href;
            }
            if (href && after == at + 3 && ExactHrefs[1] == kNone)
                ExactHrefs[ExactHrefs[0] == kNone ? 0 : 1] = at;
        } else if (name == 'f' && Font == kNone && HoldsAsciiAt(line, at, kFontName)) {
            Font = at;
        } else if (name == 'i' && Image == kNone && HoldsAsciiAt(line, at, kImageName)) {
            Image = at;
        }
    }

    // The first "<a href" after @p link.
    std::size_t ExactHrefAfter(std::size_t link) const
    {
        return ExactHrefs[0] != kNone && ExactHrefs[0] > link ? ExactHrefs[0] : ExactHrefs[1];
    }
};

// Where the hover rule puts its attributes in a piece: after the tag name of
// the chosen link, or of the first "<font" after it, and once more where a
// second time through the rewritten piece chooses again. The link is the
// first "<a " when spaces and "href" follow it (with its spaces collapsed to
// one it reads "<a href"), else the first "<a href" after it; it is chosen
// unless the piece's first "onmouseover" or "<IMG SRC" starts at it or after.
// @p mouseOver is that first "onmouseover".
void ChoosePoints(const PieceTags& tags, std::size_t mouseOver, std::vector<std::size_t>& points)
{
    const std::size_t link = tags.FirstAnchorHasHref ? tags.FirstAnchor : tags.ExactHrefs[0];
    if (link == kNone || (mouseOver != kNone && link <= mouseOver) || (tags.Image != kNone && link <= tags.Image))
        return;
    if (tags.Font != kNone && link < tags.Font) {
        const std::size_t at = tags.Font + kFontName.size();
        points.push_back(at);
        // The second time the same link is chosen, unless the attributes' own
        // "onMouseOver" is now the piece's first, which stands after it.
        if (mouseOver != kNone)
            points.push_back(at);
        return;
    }
    points.push_back(link + kAnchorName.size());
    // The attributes now part that "<a" from its spaces and "href": the
    // second time chooses the next "<a href", after the "onMouseOver" and
    // beyond every mark that let the first one through.
    if (const std::size_t next = tags.ExactHrefAfter(link); next != kNone)
        points.push_back(next + kAnchorName.size());
}

std::string StyleBlock(const TEffectSettings& settings)
{
    // A bare number is points; "normal" gets them too, which browsers ignore.
    const std::string_view unit = NamesItsUnit(settings.LinkSize) ? "" : "pt";
    return "<STYLE>.over{font-size: " + settings.LinkSize + std::string(unit) + ";color: " + settings.LinkColor
        + ";font-weight: " + settings.FontWeight + ";font-style: " + settings.FontStyle + "}</STYLE>";
}

} // namespace

std::vector<std::size_t> LinkHoverPoints(std::string_view line)
{
    std::vector<std::size_t> points;
    // Most pieces hold none of these: it is looked for once over the line.
    OccurrenceFinder mouseOver(line, kMouseOver);
    // Every other fragment the rule compares begins with "<", and the "/a>"
    // that ends a piece with "/"; none of them reaches across that "/a>", so
    // one pass over the line finds each piece's tags before its end.
    TTwoByteFinder tagStarts(line, '<', '/');
    PieceTags tags;
    std::size_t start = 0;
    for (std::size_t at = tagStarts.Next(); at < line.size(); at = tagStarts.Next()) {
        if (line[at] == '<') {
            tags.Add(line, at);
        } else if (at + 2 < line.size() && line[at + 2] == '>' && LowerAscii(line[at + 1]) == 'a') {
            // The line is cut just past every "/a>"; what follows the last one stays.
            const std::size_t end = at + 3;
            ChoosePoints(std::exchange(tags, {}), mouseOver.Within(std::exchange(start, end), end), points);
        }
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
