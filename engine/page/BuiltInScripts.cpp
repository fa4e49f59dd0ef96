/*
 * Copies the embedded script lines into strings that the returned object owns.
 */
#include "engine/page/BuiltInScripts.h"

#include "resources/ScriptLines.h"

namespace quillory {

namespace {

std::vector<std::string> ToLines(std::span<const std::string_view> stored)
{
    return std::vector<std::string>(stored.begin(), stored.end());
}

} // namespace

TScriptTexts BuiltInScriptTexts()
{
    // The braces fill TScriptTexts by position, so these calls must keep this order.
    return {ToLines(AnimationScriptLines()), ToLines(BrowserCheckLines()), ToLines(CurrentShapeLines()),
        ToLines(CurrentScriptLines())};
}

} // namespace quillory
