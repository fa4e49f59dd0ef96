#pragma once

#include "engine/ie4/DocLines.h"
#include "engine/settings/EffectSettings.h"

namespace quillory {

/// Inserts the page-enter tag (when settings.EnterTransOn) and then the
/// page-exit tag (when settings.ExitTransOn), each a RevealTrans META tag
/// beginning with a blank, directly after the first "<head>" of the page.
/// A page without "<head>" is left alone.
void AddPageTransitions(const TEffectSettings& settings, DocLines& lines);

} // namespace quillory
