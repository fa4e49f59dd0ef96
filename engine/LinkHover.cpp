#include "engine/LinkHover.h"

#include "engine/CollapseTagSpaces.h"
#include "engine/LineEdits.h"
#include "engine/SearchRule.h"

#include <string_view>

namespace quillory {

namespace {

constexpr std::string_view kAnchorFragment = R"(<a onMouseOver="this.className='over'" onMouseOut="this.className=''")";
constexpr std::string_view kFontFragment = R"(<font onMouseOver="this.className='over'" onMouseOut="this.className=''")";
constexpr std::string_view kAnchorName = "<a";
constexpr std::string_view kFontName = "<font";
static_assert(kAnchorFragment.size() == 69 && kFontFragment.size() == 72);

// Both rewrites add the same number of bytes.
constexpr std::size_t kRewriteGrowth = kAnchorFragment.size() - kAnchorName.size();
static_assert(kFontFragment.size() - kFontName.size() == kRewriteGrowth);

std::size_t CountText(std::string_view text, std::string_view fragment)
{
    std::size_t count = 0;
    for (std::size_t p = FindText(text, fragment); p != 0; p = FindText(text, fragment, p + fragment.size()))
        ++count;
    return count;
}

// One time through the rewrite of the piece that starts at @p start of @p out
// and runs to its end. Positions are 1-based within the piece; the link's
// position, found with the first "<a "'s spaces collapsed, is taken back to
// the piece itself before it is compared or replaced. Returns whether it
// changed the piece.
bool RewritePiece(std::string& out, std::size_t start)
{
    const std::string_view piece = std::string_view(out).substr(start);
    const std::size_t link = FindTextCollapsed(piece, "<a ", "<a href");
    if (link == 0)
        return false;
    const std::size_t mouseOver = FindText(piece, "onmouseover");
    const std::size_t image = FindText(piece, "<IMG SRC");
    if (link <= mouseOver || link <= image)
        return false;
    const std::size_t font = FindText(piece, kFontName);
    if (link < font)
        out.replace(start + font - 1, kFontName.size(), kFontFragment);
    else
        out.replace(start + link - 1, kAnchorName.size(), kAnchorFragment);
    return true;
}

std::string StyleBlock(const TEffectSettings& settings)
{
    return "<STYLE>.over{font-size: " + settings.LinkSize + "pt;color: " + settings.LinkColor
        + ";font-weight: " + settings.FontWeight + ";font-style: " + settings.FontStyle + "}</STYLE>";
}

} // namespace

void AddLinkHover(TEffectSettings& settings, DocLines& lines)
{
    if (settings.BodyLine < 0 || static_cast<std::size_t>(settings.BodyLine) + 1 >= lines.size())
        return;
    std::string& joined = lines[static_cast<std::size_t>(settings.BodyLine) + 1];
    const std::string_view line = joined;

    // Room for one rewrite per link, the usual case, so that the copy is made
    // once; and half as much again, so that the later passes (numbering the
    // images above all) insert into the line where it stands.
    const std::size_t rewritten = line.size() + CountText(line, "<a href") * kRewriteGrowth;
    std::string out;
    out.reserve(rewritten + rewritten / 2);
    std::size_t rest = 0; // 0-based start of what is still to be cut
    while (rest < line.size()) {
        const std::size_t close = FindText(line, "/a>", rest + 1);
        if (close == 0) {
            out.append(line.substr(rest));
            break;
        }
        const std::size_t end = close + 2; // just past the ">"
        const std::size_t start = out.size();
        out.append(line.substr(rest, end - rest));
        // A second time through changes nothing when the first did not.
        if (RewritePiece(out, start))
            RewritePiece(out, start);
        rest = end;
    }
    joined = std::move(out);
}

void AddHoverStyle(TEffectSettings& settings, DocLines& lines)
{
    InsertAfterFirstTag(lines, "</head>", StyleBlock(settings));
}

} // namespace quillory
