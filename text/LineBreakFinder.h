#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quillory {

/// Finds line breaks (CR or LF) at rising positions of a text; each byte is
/// looked at once however often it is asked, and at memchr's speed.
class TLineBreakFinder {
public:
    /// Looks for breaks in @p bytes at or after @p from.
    explicit TLineBreakFinder(std::string_view bytes, std::size_t from = 0)
        : bytes_(bytes)
        , cr_(Find('\r', from))
        , lf_(Find('\n', from))
    {
    }

    /// The first CR or LF at or after @p from, or the text's size; @p from
    /// never falls below an earlier one.
    std::size_t Next(std::size_t from)
    {
        if (cr_ < from)
            cr_ = Find('\r', from);
        if (lf_ < from)
            lf_ = Find('\n', from);
        return std::min(cr_, lf_);
    }

    /// Just past the line break at @p at: CR LF, CR or LF.
    std::size_t Past(std::size_t at) const
    {
        return (bytes_[at] == '\r' && at + 1 < bytes_.size() && bytes_[at + 1] == '\n') ? at + 2 : at + 1;
    }

private:
    std::size_t Find(char c, std::size_t from) const
    {
        if (from >= bytes_.size())
            return bytes_.size();
        const void* found = std::memchr(bytes_.data() + from, c, bytes_.size() - from);
        return found == nullptr ? bytes_.size()
                                : static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
    }

    std::string_view bytes_;
    std::size_t cr_;
    std::size_t lf_;
};

} // namespace quillory
