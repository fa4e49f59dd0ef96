#pragma once

#include "engine/current/CurrentPage.h"
#include "engine/page/DocLines.h"
#include "engine/page/PageInHand.h"
#include "engine/page/ScriptTexts.h"
#include "engine/settings/EffectSettings.h"

#include <string>

namespace quillory {

/// Whether any line holds "<html" (any letter case).
bool IsWebPage(const DocLines& lines);

/// Joins every line after the last line holding "<body" into one line, each
/// pair separated by one space, and sets page.BodyLine to that line's
/// index (0 when no line holds "<body"). A page whose body line is its last
/// line is left as it is.
void JoinBodyLines(TPageInHand& page, DocLines& lines);

/// Loads the page page.DestDir + page.FileName into @p lines and, when
/// it is a web page, converts it for settings.Target: for Internet Explorer 4
/// it joins its body lines and runs the effect passes that the settings
/// switch on; for today's browsers see ConvertCurrentPage. Returns whether
/// the page is a web page: only then has @p lines anything to write back.
/// Throws EFileError when the page cannot be read.
bool ConvertPage(const TEffectSettings& settings, TPageInHand& page, DocLines& lines, const TScriptTexts& scripts);

/// A converted page as it is written: lines each followed by CR LF for
/// Internet Explorer 4, the bytes with the insertion for today's browsers.
struct TConvertedPage {
    DocLines Lines;
    std::string Bytes;
    TInsertion Insertion;
    bool AsBytes = false;
};

/// ConvertPage on the page's bytes. When they hold a web page, it is
/// converted into @p converted, which takes over the storage of @p bytes, and true
/// is returned; otherwise @p bytes stay as they are, false is returned and
/// there is nothing to write back.
bool ConvertPageBytes(const TEffectSettings& settings, TPageInHand& page, std::string& bytes, TConvertedPage& converted,
    const TScriptTexts& scripts);

/// The bytes of @p converted as WriteConvertedPage writes them.
std::string WrittenBytes(const TConvertedPage& converted);

/// Writes @p converted to @p fd. Throws std::system_error with the system's reason.
void WriteConvertedPage(int fd, const TConvertedPage& converted);

} // namespace quillory
