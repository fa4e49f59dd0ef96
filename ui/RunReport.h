#pragma once

#include "engine/run/ConversionRun.h"

#include <QString>

namespace quillory {

/// The wizard's help tip after a run that copied: the completion text when
/// everything was copied and converted, otherwise what failed, or that the
/// run was cancelled, with the pages converted.
QString RunTip(const TRunResult& result);

/// The run's one error box, when something failed: the failure that stopped
/// the run, and the files that could not be copied, the first few listed and
/// every one of them in the box's details; before it a warning with the
/// run's notes, when it has any. Shows nothing when nothing failed.
void ShowRunFailures(const TRunResult& result);

} // namespace quillory
