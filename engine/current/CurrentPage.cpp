#include "engine/current/CurrentPage.h"

#include "engine/current/CurrentMarkup.h"
#include "engine/current/PageTags.h"
#include "engine/page/SearchRule.h"

namespace quillory {

bool ConvertCurrentPage(
    const TEffectSettings& settings, const TPageInHand& inHand, std::string& bytes, const TScriptTexts& scripts)
{
    // "<html" holds no line break, so the bytes hold it when a line does.
    if (!ContainsText(bytes, "<html"))
        return false;
    std::string page = WithoutCurrentMarkup(bytes);
    if (const std::string block = HeadBlock(settings, scripts, inHand.ToRoot); !block.empty())
        page.insert(HeadBlockPlace(PageTags(page)), block);
    bytes = std::move(page);
    return true;
}

} // namespace quillory
