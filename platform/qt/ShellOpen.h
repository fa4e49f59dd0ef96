#pragma once

#include <QString>

#include <functional>

namespace quillory {

/// Opens @p target, a web address or a file, with the program that the
/// desktop associates with it. The target is handed over as one argument,
/// never through a shell. False when nothing could open it.
bool ShellOpen(const QString& target);

/// What ShellOpen() does; tests put a recorder in place of the desktop.
using TShellOpener = std::function<bool(const QString& target)>;

/// Makes @p opener the one ShellOpen() calls; returns the one before.
TShellOpener SetShellOpener(TShellOpener opener);

} // namespace quillory
