#include "engine/current/CurrentPage.h"

#include "engine/current/CurrentMarkup.h"
#include "engine/current/PageTags.h"
#include "engine/page/WebPage.h"

namespace quillory {

bool ConvertCurrentPage(
    const TEffectSettings& settings, const TPageInHand& inHand, std::string& bytes, const TScriptTexts& scripts)
{
    if (!HoldsWebPage(bytes))
        return false;
    std::string page = WithoutCurrentMarkup(bytes);
    if (const std::string block = HeadBlock(settings, scripts, inHand.ToRoot); !block.empty())
        page.insert(HeadBlockPlace(PageTags(page)), block);
    bytes = std::move(page);
    return true;
}

} // namespace quillory
