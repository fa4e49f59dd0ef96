#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillory {

/// Finds every place of either of two bytes in a text, at rising positions,
/// sixteen bytes at a time where the processor can: for passes that look at
/// each tag of a page once.
class TTwoByteFinder {
public:
    TTwoByteFinder(std::string_view text, char first, char second)
        : text_(text)
        , first_(first)
        , second_(second)
    {
    }

    /// The position of the next place of either byte after the one returned
    /// before (from the start, the first), or the text's size when none is left.
    std::size_t Next()
    {
        while (found_ == 0) {
            if (block_ >= text_.size())
                return text_.size();
            found_ = Scan(block_);
            base_ = block_;
            block_ += kBlock;
        }
        const std::size_t at = base_ + static_cast<std::size_t>(__builtin_ctzll(found_));
        found_ &= found_ - 1;
        return at;
    }

private:
    static constexpr std::size_t kBlock = 64;

    // One bit for each byte of the block from @p from that is either byte.
    std::uint64_t Scan(std::size_t from) const
    {
        const char* data = text_.data() + from;
        const std::size_t size = text_.size() - from;
        std::uint64_t bits = 0;
#if defined(__SSE2__)
        if (size >= kBlock) {
            const __m128i first = _mm_set1_epi8(first_);
            const __m128i second = _mm_set1_epi8(second_);
            for (std::size_t k = 0; k < kBlock; k += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + k));
                const auto mask = static_cast<unsigned>(
                    _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second))));
                bits |= static_cast<std::uint64_t>(mask) << k;
            }
            return bits;
        }
#endif
        const std::size_t end = size < kBlock ? size : kBlock;
        for (std::size_t k = 0; k < end; ++k) {
            if (data[k] == first_ || data[k] == second_)
                bits |= std::uint64_t{1} << k;
        }
        return bits;
    }

    std::string_view text_;
    char first_;
    char second_;
    std::size_t block_ = 0;
    std::size_t base_ = 0;
    std::uint64_t found_ = 0;
};

} // namespace quillory
