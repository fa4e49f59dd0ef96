/*
 * Compares TTwoByteFinder with a plain byte-by-byte search over pseudo-random texts of 0 to 299
 * bytes. The finder gives one position a call, and the size of the text once none is left.
 */
#include "text/TwoByteFinder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quillory {
namespace {

std::vector<std::size_t> Places(std::string_view text, char first, char second)
{
    std::vector<std::size_t> places;
    TTwoByteFinder finder(text, first, second);
    for (std::size_t at = finder.Next(); at < text.size(); at = finder.Next())
        places.push_back(at);
    // A finder that has reached the end stays there: one more call gives the size again.
    EXPECT_EQ(finder.Next(), text.size()) << "after the end";
    return places;
}

TEST(TwoByteFinderTest, FindsEveryPlaceOfEitherByteOnceInOrderWhateverTheLength)
{
    // Bytes of every value, so that the high ones compare as bytes too.
    std::mt19937 random(5);
    for (std::size_t length = 0; length < 300; ++length) {
        std::string text(length, '\0');
        // About a quarter of the bytes are one of the two sought.
        for (char& c : text)
            c = static_cast<char>(random() % 4 == 0 ? (random() % 2 == 0 ? '<' : '\xe9') : random());
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '<' || text[i] == '\xe9')
                expected.push_back(i);
        }
        ASSERT_EQ(Places(text, '<', '\xe9'), expected) << "length " << length;
    }
}

} // namespace
} // namespace quillory
