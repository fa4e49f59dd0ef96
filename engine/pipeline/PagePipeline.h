#pragma once

#include "engine/current/CurrentPage.h"
#include "engine/ie4/DocLines.h"
#include "engine/page/PageInHand.h"
#include "engine/page/ScriptTexts.h"
#include "engine/settings/EffectSettings.h"

#include <string>

namespace quillory {

/// A converted page as it is written: lines each followed by CR LF for
/// Internet Explorer 4, the bytes with the insertion for today's browsers.
struct TConvertedPage {
    DocLines Lines;
    std::string Bytes;
    TInsertion Insertion;
    bool AsBytes = false;
};

/// Converts the page's bytes for settings.Target when they hold a web page
/// (HoldsWebPage): for Internet Explorer 4 its body lines are joined into one
/// and the effect passes that the settings switch on run over its lines; for
/// today's browsers see ConvertCurrentPage. The page is converted into
/// @p converted, which takes over the storage of @p bytes, and true is
/// returned; otherwise @p bytes stay as they are, false is returned and there
/// is nothing to write back.
bool ConvertPageBytes(const TEffectSettings& settings, TPageInHand& page, std::string& bytes, TConvertedPage& converted,
    const TScriptTexts& scripts);

/// The bytes of @p converted as WriteConvertedPage writes them.
std::string WrittenBytes(const TConvertedPage& converted);

/// Writes @p converted to @p fd and returns how many bytes that was. Throws
/// std::system_error with the system's reason.
std::size_t WriteConvertedPage(int fd, const TConvertedPage& converted);

} // namespace quillory
