#pragma once

#include "engine/DocLines.h"
#include "engine/EffectSettings.h"
#include "engine/ScriptTexts.h"

#include <string>

namespace quillory {

/// Whether any line holds "<html" (any letter case).
bool IsWebPage(const DocLines& lines);

/// Joins every line after the last line holding "<body" into one line, each
/// pair separated by one space, and sets settings.BodyLine to that line's
/// index (0 when no line holds "<body"). A page whose body line is its last
/// line is left as it is.
void JoinBodyLines(TEffectSettings& settings, DocLines& lines);

/// Loads the page settings.DestDir + settings.FileName into @p lines and, when
/// it is a web page, converts it for settings.Target: for Internet Explorer 4
/// it joins its body lines and runs the effect passes that the settings
/// switch on; for today's browsers see ConvertCurrentPageLines. Returns whether the page is a web page: only then has
/// @p lines anything to write back.
/// Throws EFileError when the page cannot be read.
bool ConvertPage(TEffectSettings& settings, DocLines& lines, const TScriptTexts& scripts);

/// ConvertPage on the page's bytes. When they hold a web page, it is loaded
/// into @p lines, which take over the storage of @p bytes, converted, and
/// true is returned; otherwise @p bytes stay as they are, false is returned
/// and there is nothing to write back.
bool ConvertPageBytes(TEffectSettings& settings, std::string& bytes, DocLines& lines, const TScriptTexts& scripts);

/// ConvertPage on lines already loaded. Returns whether @p lines hold a web page.
bool ConvertPageLines(TEffectSettings& settings, DocLines& lines, const TScriptTexts& scripts);

} // namespace quillory
