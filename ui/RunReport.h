#pragma once

#include "engine/run/ConversionRun.h"

#include <QString>

namespace quillory {

/// The wizard's help tip after a run that copied into @p destination: the
/// completion text, with where the pages went and how many, when everything
/// was copied and converted; otherwise what failed, or that the run was
/// cancelled, with the pages converted.
QString RunTip(const TRunResult& result, const QString& destination);

/// The run's one error box, when something failed: the failure that stopped
/// the run, and the files that could not be copied, the first few listed and
/// every one of them in the box's details; before it a warning with the
/// run's notes, when it has any. Shows nothing when nothing failed.
void ShowRunFailures(const TRunResult& result);

} // namespace quillory
