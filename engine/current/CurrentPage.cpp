#include "engine/current/CurrentPage.h"

#include "engine/current/CurrentMarkup.h"
#include "engine/page/WebPage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

namespace {

// Every page of a run gets the same block, apart from the way up to the root
// with shared files, and making it takes longer than reading a page's head:
// the last one made is kept, for each thread, with what it was made of.
const std::string& KeptHeadBlock(const TEffectSettings& settings, const TScriptTexts& scripts, std::string_view toRoot)
{
    struct Made {
        TEffectSettings Settings;
        std::vector<std::string> Shapes;
        std::vector<std::string> Script;
        std::string ToRoot;
        std::string Block;
    };
    thread_local std::optional<Made> made;
    if (!made || made->ToRoot != toRoot || made->Settings != settings || made->Shapes != scripts.CurrentShapes
        || made->Script != scripts.CurrentScript) {
        made = Made{settings, scripts.CurrentShapes, scripts.CurrentScript, std::string(toRoot),
            HeadBlock(settings, scripts, toRoot)};
    }
    return made->Block;
}

} // namespace

bool ConvertCurrentPage(const TEffectSettings& settings, const TPageInHand& inHand, std::string& bytes,
    TInsertion& insertion, const TScriptTexts& scripts)
{
    if (!HoldsWebPage(bytes))
        return false;
    const TCurrentMarkup markup = FindCurrentMarkup(bytes);
    insertion.Text = KeptHeadBlock(settings, scripts, inHand.ToRoot);
    insertion.At = markup.Place;
    if (!markup.Cuts.empty()) {
        CutOut(bytes, markup.Cuts);
        insertion.At = HeadBlockPlace(bytes);
    }
    return true;
}

} // namespace quillory
