#include "engine/current/CurrentPage.h"

#include "engine/current/CurrentMarkup.h"
#include "engine/page/WebPage.h"

namespace quillory {

bool ConvertCurrentPage(const TEffectSettings& settings, const TPageInHand& inHand, std::string& bytes,
    TInsertion& insertion, const TScriptTexts& scripts)
{
    if (!HoldsWebPage(bytes))
        return false;
    const TCurrentMarkup markup = FindCurrentMarkup(bytes);
    insertion.Text = HeadBlock(settings, scripts, inHand.ToRoot);
    insertion.At = markup.Place;
    if (!markup.Cuts.empty()) {
        CutOut(bytes, markup.Cuts);
        insertion.At = HeadBlockPlace(bytes);
    }
    return true;
}

} // namespace quillory
