#include "engine/CurrentPage.h"

#include "engine/AnimationMarkup.h"
#include "engine/CurrentMarkup.h"
#include "engine/ImageTags.h"
#include "engine/LinkHover.h"
#include "engine/PagePipeline.h"
#include "engine/RawTextRanges.h"
#include "engine/SearchRule.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

namespace {

constexpr std::string_view kImageName = "<img";

// The page as the other target's passes search it: the lines up to the body
// line as they are, and everything after it as one line in which each line
// break is a blank. A blank takes a break's one byte, so a position in the
// view is the same position in the page text (lines joined by "\n").
struct TJoinedView {
    std::vector<std::string_view> Lines; ///< the lines up to and including the body line
    std::vector<std::size_t> Starts;     ///< where each of them starts in the page text
    std::string Joined;                  ///< the joined line after the body line, if any
    std::size_t JoinedStart = std::string::npos;
    std::size_t BodyLine = 0;

    explicit TJoinedView(std::string_view page)
    {
        std::vector<std::string_view> all;
        std::vector<std::size_t> starts;
        for (std::size_t start = 0;;) {
            const std::size_t end = page.find('\n', start);
            all.push_back(page.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            starts.push_back(start);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (ContainsText(all[i], "<body"))
                BodyLine = i;
        }
        Lines.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(BodyLine) + 1);
        Starts.assign(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(BodyLine) + 1);
        if (BodyLine + 1 < all.size()) {
            JoinedStart = starts[BodyLine + 1];
            Joined = page.substr(JoinedStart);
            std::replace(Joined.begin(), Joined.end(), '\n', ' ');
        }
    }

    bool HasJoined() const { return JoinedStart != std::string::npos; }
};

struct TInsertion {
    std::size_t At;
    std::string Text;
};

// The texts to insert into a page, kept out of comments and raw text, and
// put in all at once.
class TInsertions {
public:
    explicit TInsertions(std::string_view page) : raw_(page) {}

    // Adds @p text at each of @p points of a view line that starts at
    // @p start; returns how many went in.
    std::size_t AddAt(const std::vector<std::size_t>& points, std::size_t start, const std::string& text)
    {
        std::size_t added = 0;
        for (const std::size_t point : points) {
            if (raw_.Contains(start + point) || (!list_.empty() && list_.back().At == start + point
                                                     && list_.back().Text == text))
                continue;
            list_.push_back({start + point, text});
            ++added;
        }
        return added;
    }

    void Add(std::size_t at, std::string text) { list_.push_back({at, std::move(text)}); }

    const TRawTextRanges& Raw() const { return raw_; }

    std::string ApplyTo(std::string_view page)
    {
        std::stable_sort(list_.begin(), list_.end(), [](const auto& a, const auto& b) { return a.At < b.At; });
        std::string out;
        std::size_t size = page.size();
        for (const auto& insertion : list_)
            size += insertion.Text.size();
        out.reserve(size);
        std::size_t from = 0;
        for (const auto& insertion : list_) {
            out.append(page.substr(from, insertion.At - from));
            out += insertion.Text;
            from = insertion.At;
        }
        out.append(page.substr(from));
        return out;
    }

private:
    TRawTextRanges raw_;
    std::vector<TInsertion> list_;
};

// The joined line as the animation pass finds it after the image transitions
// have numbered its images: a numbered image no longer begins with
// "<img src", and a non-blank after its "<img " keeps it so here.
std::string AfterNumbering(std::string joined)
{
    for (const std::size_t at : ImageSourceTags(joined, std::string_view("<img ").size()))
        joined[at] = '-';
    return joined;
}

std::size_t MarkAnimated(const TEffectSettings& settings, const TJoinedView& view, TInsertions& insertions)
{
    const std::string mark = AnimateMark(settings);
    std::size_t marked = 0;
    const auto markLine = [&](std::string_view line, std::size_t start) {
        if (settings.AniHeadings)
            marked += insertions.AddAt(HeadingMarkPoints(line), start, mark);
        if (settings.AniImages)
            marked += insertions.AddAt(ImageSourceTags(line, kImageName.size()), start, mark);
    };
    for (std::size_t i = 0; i < view.Lines.size(); ++i)
        markLine(view.Lines[i], view.Starts[i]);
    if (view.HasJoined())
        markLine(settings.OtherTransOn ? AfterNumbering(view.Joined) : view.Joined, view.JoinedStart);
    return marked;
}

// Before the first "</head>"; without one, after the body tag, or after the
// html tag; never inside a comment or raw text.
std::size_t HeadBlockPlace(std::string_view page, const TRawTextRanges& raw)
{
    if (const std::size_t head = raw.FindOutside(page, "</head>"); head != std::string_view::npos)
        return head;
    for (const std::string_view tag : {"<body", "<html"}) {
        const std::size_t at = raw.FindOutside(page, tag);
        const std::size_t close = at == std::string_view::npos ? at : page.find('>', at);
        if (close != std::string_view::npos)
            return close + 1;
    }
    return page.size();
}

std::string JoinedByLineFeeds(const DocLines& lines)
{
    std::string page;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            page += '\n';
        page += lines[i];
    }
    return page;
}

DocLines SplitAtLineFeeds(std::string_view page)
{
    DocLines lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = page.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(page.substr(start));
            return lines;
        }
        lines.emplace_back(page.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

bool ConvertCurrentPageLines(TEffectSettings& settings, DocLines& lines, const TScriptTexts& scripts)
{
    if (!IsWebPage(lines))
        return false;
    const std::string page = WithoutCurrentMarkup(JoinedByLineFeeds(lines));
    const TJoinedView view(page);
    settings.BodyLine = static_cast<std::int32_t>(view.BodyLine);
    TInsertions insertions(page);

    if (settings.LinksOn && view.HasJoined())
        insertions.AddAt(LinkHoverPoints(view.Joined), view.JoinedStart, std::string(kHoverMark));
    if (settings.OtherTransOn && view.HasJoined())
        insertions.AddAt(ImageSourceTags(view.Joined, kImageName.size()), view.JoinedStart, RevealMark(settings));
    settings.AnimInserted = settings.AnimationOn && MarkAnimated(settings, view, insertions) > 0;

    if (settings.LinksOn || settings.EnterTransOn || settings.ExitTransOn || settings.OtherTransOn
        || settings.AnimInserted)
        insertions.Add(HeadBlockPlace(page, insertions.Raw()), HeadBlock(settings, scripts));
    lines = SplitAtLineFeeds(insertions.ApplyTo(page));
    return true;
}

} // namespace quillory
