// Whatever a page holds, converting it with every effect on must not crash and
// must keep every byte of the page in its order: the passes only add markup,
// put it in place of tag names (in another letter case at most) and cut lines.
// For today's browsers every byte and line break stays exactly, and our one
// block is put in at one place (unless the page holds marks of ours, which
// are taken out first); a second conversion changes nothing.

#include "bench/EveryEffect.h"
#include "engine/page/BuiltInScripts.h"
#include "engine/pipeline/PagePipeline.h"
#include "tests/support/PageLines.h"
#include "tests/support/Subsequence.h"
#include "text/AsciiCase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string FlatFolded(const quillory::DocLines& lines)
{
    std::string flat;
    for (const auto& line : lines) {
        for (const char c : line)
            flat += quillory::UpperAscii(c);
    }
    return flat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillory;
    static const TScriptTexts scripts = BuiltInScriptTexts();
    const std::string input(reinterpret_cast<const char*>(data), size);

    TEffectSettings settings;
    bench::ChooseEveryEffect(settings);
    std::string bytes = input;
    TPageInHand page;
    TConvertedPage ie4;
    if (!ConvertPageBytes(settings, page, bytes, ie4, scripts)) {
        if (bytes != input)
            std::abort();
        return 0;
    }
    // The page's lines as the join leaves them, every effect off.
    DocLines joined = SplitLines(input);
    TPageInHand plain;
    testing::JoinBodyLines(plain, joined);
    if (!testing::IsSubsequence(FlatFolded(joined), FlatFolded(ie4.Lines)))
        std::abort();

    settings.Target = TOutputTarget::otCurrent;
    bytes = input;
    TConvertedPage current;
    if (!ConvertPageBytes(settings, page, bytes, current, scripts))
        return 0;
    const std::string once = WrittenBytes(current);
    std::string onceMore = once;
    TConvertedPage again;
    // Taking out an old mark may take the page's only "<html" with it: then
    // the second time leaves the page as it is.
    const bool convertedAgain = ConvertPageBytes(settings, page, onceMore, again, scripts);
    const std::string twice = convertedAgain ? WrittenBytes(again) : onceMore;
    // A page that holds our own marks has them taken out first.
    const bool holdsOurMarks = input.find("data-quillory") != std::string::npos;
    if ((!holdsOurMarks && !testing::IsWithOneInsertion(input, once)) || twice != once)
        std::abort();
    return 0;
}
