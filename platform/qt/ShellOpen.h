#pragma once

#include <QString>

#include <functional>

namespace quillory {

/// What ShellOpen() calls, later, when the desktop's opener started but
/// could not open the target (it ended with a failure status).
using TOpenFailed = std::function<void()>;

/// Opens @p target, a web address or a file, with the program that the
/// desktop associates with it. The target is handed over as one argument,
/// never through a shell. False when nothing could open it; @p failed runs
/// on this thread when the opener tells its failure only once it ends.
bool ShellOpen(const QString& target, const TOpenFailed& failed = {});

/// What ShellOpen() does; tests put a recorder in place of the desktop.
using TShellOpener = std::function<bool(const QString& target, const TOpenFailed& failed)>;

/// Makes @p opener the one ShellOpen() calls; returns the one before.
TShellOpener SetShellOpener(TShellOpener opener);

} // namespace quillory
