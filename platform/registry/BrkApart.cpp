/*
 * A left-to-right scan cuts BaseString at each BreakString, so "\a\b\" split at "\" gives "a" and
 * "b", plus an empty piece at either end when AllowEmptyString is set.
 */
#include "platform/registry/BrkApart.h"

namespace quillory {

void TBrkApart::BreakApart()
{
    StringList.clear();
    std::string_view rest = BaseString;
    for (;;) {
        const auto pos = BreakString.empty() ? std::string_view::npos : rest.find(BreakString);
        const auto piece = rest.substr(0, pos);
        if (!piece.empty() || AllowEmptyString)
            StringList.emplace_back(piece);
        if (pos == std::string_view::npos)
            return;
        rest.remove_prefix(pos + BreakString.size());
    }
}

} // namespace quillory
