#include "engine/page/WebPage.h"

#include "engine/page/SearchRule.h"

namespace quillory {

bool HoldsWebPage(std::string_view bytes)
{
    return bytes.substr(0, kFirstBlock).find('\0') == std::string_view::npos && ContainsText(bytes, "<html");
}

} // namespace quillory
