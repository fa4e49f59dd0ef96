#pragma once

#include "engine/ConversionRun.h"

class QWidget;

namespace quillory {

/// RunConversion on a thread of its own, under a progress window modal to
/// @p owner, so that the owner's window keeps painting while the pages are
/// copied and converted. Cancel stops the run before the next file or page;
/// a page is always written whole or not at all. Each copy error is shown in
/// a message box while the copy waits for it, so the boxes come in the order
/// of the errors.
///
/// The window keeps the user away from @p settings, which the run writes;
/// nothing else on the caller's thread may touch them until this returns.
/// What the run throws is thrown again here.
TRunResult RunWithProgress(TEffectSettings& settings, const TScriptTexts& scripts, QWidget& owner);

} // namespace quillory
