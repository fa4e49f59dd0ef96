#pragma once

#include "engine/page/ScriptTexts.h"

namespace quillory {

/// The animation script (223 lines), the browser check (16 lines) and the
/// style sheet and script of pages for today's browsers, as the build embeds
/// them from resources/scripts/, every line as stored.
TScriptTexts BuiltInScriptTexts();

} // namespace quillory
