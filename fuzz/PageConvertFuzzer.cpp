// Whatever a page holds, converting it with every effect on must not crash and
// must keep every byte of the page in its order: the passes only add markup,
// put it in place of tag names (in another letter case at most) and cut lines.

#include "bench/EveryEffect.h"
#include "engine/BuiltInScripts.h"
#include "engine/PagePipeline.h"
#include "platform/AsciiCase.h"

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

bool IsSubsequence(std::string_view part, std::string_view whole)
{
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos)
            return false;
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quillory;
    static const TScriptTexts scripts = BuiltInScriptTexts();
    const DocLines loaded = SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));

    TEffectSettings settings;
    bench::ChooseEveryEffect(settings);
    DocLines lines = loaded;
    if (!ConvertPageLines(settings, lines, scripts)) {
        if (lines != loaded)
            std::abort();
        return 0;
    }
    // The page's bytes as the join leaves them, every effect off.
    TEffectSettings plain;
    DocLines joined = loaded;
    JoinBodyLines(plain, joined);
    if (!IsSubsequence(FlatFolded(joined), FlatFolded(lines)))
        std::abort();
    return 0;
}
