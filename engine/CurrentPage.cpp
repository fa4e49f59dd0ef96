#include "engine/CurrentPage.h"

#include "engine/AnimationMarkup.h"
#include "engine/CurrentMarkup.h"
#include "engine/ImageTags.h"
#include "engine/LinkHover.h"
#include "engine/PagePipeline.h"
#include "engine/PageTags.h"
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

// A page with every line break as one "\n", as the passes' view needs it,
// and the way back to the page's own positions.
class TOneByteBreaks {
public:
    explicit TOneByteBreaks(std::string_view page)
    {
        Text.reserve(page.size());
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (page[i] == '\r') {
                if (i + 1 < page.size() && page[i + 1] == '\n') {
                    pairs_.push_back(Text.size());
                    ++i;
                }
                Text += '\n';
            } else {
                Text += page[i];
            }
        }
    }

    std::size_t InPage(std::size_t at) const
    {
        return at + static_cast<std::size_t>(std::lower_bound(pairs_.begin(), pairs_.end(), at) - pairs_.begin());
    }

    std::string Text;

private:
    std::vector<std::size_t> pairs_; // where a CR LF stands as one "\n"
};

struct TInsertion {
    std::size_t At;
    std::string Text;
};

// The texts to insert into a page, each mark right after the name of a tag
// that the browser reads, and put in all at once.
class TInsertions {
public:
    TInsertions(const std::vector<TPageTag>& tags, const TOneByteBreaks& breaks)
        : breaks_(breaks)
    {
        for (const TPageTag& tag : tags) {
            if (!tag.Closing)
                nameEnds_.push_back(tag.NameEnd);
        }
    }

    // Adds @p text at each of @p points of a view line that starts at
    // @p start; returns how many went in.
    std::size_t AddAt(const std::vector<std::size_t>& points, std::size_t start, const std::string& text)
    {
        std::size_t added = 0;
        for (const std::size_t point : points) {
            const std::size_t at = breaks_.InPage(start + point);
            if (!std::binary_search(nameEnds_.begin(), nameEnds_.end(), at)
                || (!list_.empty() && list_.back().At == at && list_.back().Text == text))
                continue;
            list_.push_back({at, text});
            ++added;
        }
        return added;
    }

    void Add(std::size_t at, std::string text) { list_.push_back({at, std::move(text)}); }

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
    const TOneByteBreaks& breaks_;
    std::vector<std::size_t> nameEnds_;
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

} // namespace

bool ConvertCurrentPage(TEffectSettings& settings, std::string& bytes, const TScriptTexts& scripts)
{
    // "<html" holds no line break, so the bytes hold it when a line does.
    if (!ContainsText(bytes, "<html"))
        return false;
    const std::string page = WithoutCurrentMarkup(bytes);
    const TOneByteBreaks breaks(page);
    const TJoinedView view(breaks.Text);
    const std::vector<TPageTag> tags = PageTags(page);
    settings.BodyLine = static_cast<std::int32_t>(view.BodyLine);
    TInsertions insertions(tags, breaks);

    if (settings.LinksOn && view.HasJoined())
        insertions.AddAt(LinkHoverPoints(view.Joined), view.JoinedStart, std::string(kHoverMark));
    if (settings.OtherTransOn && view.HasJoined())
        insertions.AddAt(ImageSourceTags(view.Joined, kImageName.size()), view.JoinedStart, RevealMark(settings));
    settings.AnimInserted = settings.AnimationOn && MarkAnimated(settings, view, insertions) > 0;

    if (settings.LinksOn || settings.EnterTransOn || settings.ExitTransOn || settings.OtherTransOn
        || settings.AnimInserted)
        insertions.Add(HeadBlockPlace(page, tags), HeadBlock(settings, scripts));
    bytes = insertions.ApplyTo(page);
    return true;
}

} // namespace quillory
