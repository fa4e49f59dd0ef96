/*
 * Tells pages from other files, first by name, then by content.
 */
#include "engine/page/WebPage.h"

#include "engine/page/SearchRule.h"
#include "platform/files/DirectorySearch.h"

namespace quillory {

bool IsPageName(const std::string& name)
{
    return WildcardMatches(kPagePattern, name);
}

bool HoldsWebPage(std::string_view bytes)
{
    // Only the NUL test stops at the first block; shorter input is taken whole.
    return bytes.substr(0, kFirstBlock).find('\0') == std::string_view::npos && ContainsText(bytes, "<html");
}

} // namespace quillory
