#pragma once

#include <QString>

namespace quillory {

/// The program's title: the caption of its message windows that have no
/// caption of their own. Until it is set, the application's name.
///
/// Kept apart from the application display name on purpose: some platforms
/// append that name to every window's caption once it is set.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

} // namespace quillory
