#include "engine/RawTextRanges.h"

#include "engine/SearchRule.h"

#include <algorithm>
#include <array>

namespace quillory {

namespace {

struct TRawKind {
    std::string_view Opening;
    std::string_view Closing;
    bool NeedsTagEnd; // an element name must end where the opening does
};

constexpr std::array<TRawKind, 5> kRawKinds{{{"<!--", "-->", false}, {"<script", "</script", true},
    {"<style", "</style", true}, {"<textarea", "</textarea", true}, {"<title", "</title", true}}};

bool EndsTagName(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '/' || c == '>';
}

// The 0-based position of the next opening of @p kind at or after @p from,
// or npos.
std::size_t NextOpening(std::string_view page, const TRawKind& kind, std::size_t from)
{
    for (std::size_t p = FindText(page, kind.Opening, from + 1); p != 0; p = FindText(page, kind.Opening, p + 1)) {
        const std::size_t after = p - 1 + kind.Opening.size();
        if (!kind.NeedsTagEnd || after >= page.size() || EndsTagName(page[after]))
            return p - 1;
    }
    return std::string_view::npos;
}

// Just past the ">" that closes the stretch opened at @p start, or the
// page's size when it is never closed.
std::size_t StretchEnd(std::string_view page, std::size_t start, const TRawKind& kind)
{
    const std::size_t close = FindText(page, kind.Closing, start + kind.Opening.size() + 1);
    if (close == 0)
        return page.size();
    const std::size_t past = page.find('>', close - 1 + kind.Closing.size() - 1);
    return past == std::string_view::npos ? page.size() : past + 1;
}

} // namespace

TRawTextRanges::TRawTextRanges(std::string_view page)
{
    // Each kind's next opening is searched again only once the stretches
    // have passed it, so the page is read a bounded number of times.
    std::array<std::size_t, kRawKinds.size()> next{};
    for (std::size_t k = 0; k < kRawKinds.size(); ++k)
        next[k] = NextOpening(page, kRawKinds[k], 0);
    for (;;) {
        const auto first = std::min_element(next.begin(), next.end());
        if (*first == std::string_view::npos)
            break;
        const TRawKind& kind = kRawKinds[static_cast<std::size_t>(first - next.begin())];
        const std::size_t end = StretchEnd(page, *first, kind);
        ranges_.emplace_back(*first, end);
        for (std::size_t k = 0; k < kRawKinds.size(); ++k) {
            if (next[k] < end)
                next[k] = NextOpening(page, kRawKinds[k], end);
        }
    }
}

bool TRawTextRanges::Contains(std::size_t at) const
{
    const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), at,
        [](std::size_t position, const auto& range) { return position < range.first; });
    return after != ranges_.begin() && at < std::prev(after)->second;
}

std::size_t TRawTextRanges::FindOutside(std::string_view page, std::string_view fragment) const
{
    for (std::size_t p = FindText(page, fragment); p != 0; p = FindText(page, fragment, p + 1)) {
        if (!Contains(p - 1))
            return p - 1;
    }
    return std::string_view::npos;
}

} // namespace quillory
