#pragma once

#include "engine/ScriptTexts.h"

namespace quillory {

/// The animation script (223 lines) and the browser check (16 lines) that
/// the build embeds from resources/scripts/, every line as stored.
TScriptTexts BuiltInScriptTexts();

} // namespace quillory
