#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace quillory {

/// The stretches of a page in which the browser makes no elements: comments
/// and the elements whose content is raw text (script, style, textarea,
/// title), each from its opening "<" to just past its end. Sorted, not
/// overlapping; 0-based, end exclusive. A stretch left open runs to the end.
class TRawTextRanges {
public:
    explicit TRawTextRanges(std::string_view page);

    /// Whether the 0-based position @p at lies inside a stretch.
    bool Contains(std::size_t at) const;

    /// The first occurrence of @p fragment (search rule) that starts outside
    /// every stretch, as a 0-based position, or npos.
    std::size_t FindOutside(std::string_view page, std::string_view fragment) const;

private:
    std::vector<std::pair<std::size_t, std::size_t>> ranges_;
};

} // namespace quillory
