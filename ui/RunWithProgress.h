#pragma once

#include "engine/run/ConversionRun.h"

class QWidget;

namespace quillory {

/// RunConversion on a thread of its own, under a progress window modal to
/// @p owner, so that the owner's window keeps painting while the pages are
/// copied and converted, from settings.SourceDir into settings.DestDir.
/// Cancel stops the run after the files at hand; a page is always written
/// whole or not at all. The files that could not be copied come back in the
/// result, for the caller to tell once. What the run throws is thrown again
/// here.
TRunResult RunWithProgress(const TEffectSettings& settings, const TScriptTexts& scripts, QWidget& owner);

} // namespace quillory
