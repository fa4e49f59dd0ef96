#include "engine/page/SearchRule.h"

#include "text/AsciiCase.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUILLORY_HAS_WIDE_PROBE 1
#endif

namespace quillory {

namespace {

constexpr bool IsAsciiLetter(char c)
{
    return UpperAscii(c) >= 'A' && UpperAscii(c) <= 'Z';
}

// Setting bit 5 folds exactly the two cases of a letter together.
constexpr char CaseBit(char c)
{
    return static_cast<char>(IsAsciiLetter(c) ? 0x20 : 0);
}

constexpr char Folded(char c)
{
    return static_cast<char>(c | CaseBit(c));
}

#if defined(__SSE2__)
// Compares 16 bytes with one byte of the fragment: a letter matches in either
// case.
struct ByteProbe {
    __m128i fold;
    __m128i want;

    explicit ByteProbe(char c)
        : fold(_mm_set1_epi8(CaseBit(c)))
        , want(_mm_set1_epi8(Folded(c)))
    {
    }

    __m128i Match(const char* at) const
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_cmpeq_epi8(_mm_or_si128(bytes, fold), want);
    }
};
#endif

#if defined(QUILLORY_HAS_WIDE_PROBE)
// What ByteProbe does, over 32 starts at a time, for processors that have the
// instructions: searches the starts from @p i on as long as a whole block of
// them lies before @p lastStart. Returns the 1-based position of the first
// match, or 0 and in @p i the first start left to look at.
__attribute__((target("avx2"))) std::size_t FindInWideBlocks(
    const char* data, std::string_view fragment, std::size_t lastStart, std::size_t& i)
{
    const __m256i firstFold = _mm256_set1_epi8(CaseBit(fragment.front()));
    const __m256i firstWant = _mm256_set1_epi8(Folded(fragment.front()));
    const __m256i lastFold = _mm256_set1_epi8(CaseBit(fragment.back()));
    const __m256i lastWant = _mm256_set1_epi8(Folded(fragment.back()));
    const std::size_t lastOffset = fragment.size() - 1;
    for (; i + 31 <= lastStart; i += 32) {
        const __m256i firsts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
        const __m256i lasts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + lastOffset));
        auto candidates = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(firsts, firstFold), firstWant),
                _mm256_cmpeq_epi8(_mm256_or_si256(lasts, lastFold), lastWant))));
        for (; candidates != 0; candidates &= candidates - 1) {
            const auto bit = static_cast<std::size_t>(__builtin_ctz(candidates));
            if (MatchesAsciiAt(data + i + bit, fragment))
                return i + bit + 1;
        }
    }
    return 0;
}

bool HasWideProbe()
{
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}
#endif

} // namespace

std::size_t FindText(std::string_view text, std::string_view fragment, std::size_t from)
{
    if (from == 0)
        from = 1;
    if (fragment.empty() || from > text.size() || fragment.size() > text.size() - (from - 1))
        return 0;
    const char* data = text.data();
    const std::size_t lastStart = text.size() - fragment.size();
    std::size_t i = from - 1;

#if defined(QUILLORY_HAS_WIDE_PROBE)
    // Long pages are searched whole many times over: twice the starts at a
    // time where the processor can.
    if (lastStart >= i + 31 && HasWideProbe()) {
        if (const std::size_t found = FindInWideBlocks(data, fragment, lastStart, i))
            return found;
    }
#endif
#if defined(__SSE2__)
    // Pages are searched whole many times over; sixteen start positions at a
    // time are filtered by the fragment's first and last bytes.
    const ByteProbe first(fragment.front());
    const ByteProbe last(fragment.back());
    const std::size_t lastOffset = fragment.size() - 1;
    const auto candidatesAt = [&](std::size_t base) {
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(first.Match(data + base), last.Match(data + base + lastOffset))));
    };
    // The 1-based position of the first of @p candidates (bits for the
    // sixteen starts from @p base) where the whole fragment matches, or 0.
    const auto firstMatch = [&](std::size_t base, unsigned candidates) -> std::size_t {
        for (; candidates != 0; candidates &= candidates - 1) {
            const auto bit = static_cast<std::size_t>(__builtin_ctz(candidates));
            if (MatchesAsciiAt(data + base + bit, fragment))
                return base + bit + 1;
        }
        return 0;
    };
    for (; i + 15 <= lastStart; i += 16) {
        if (const std::size_t found = firstMatch(i, candidatesAt(i)))
            return found;
    }
    // The last starts: one more block that ends at the last one, without
    // those already looked at. Short texts go byte by byte.
    if (i <= lastStart && lastStart >= 15) {
        const std::size_t base = lastStart - 15;
        return firstMatch(base, candidatesAt(base) & (~0U << (i - base)));
    }
#endif

    for (; i <= lastStart; ++i) {
        if (MatchesAsciiAt(data + i, fragment))
            return i + 1;
    }
    return 0;
}

} // namespace quillory
