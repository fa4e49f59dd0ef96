#pragma once

#include <QString>

namespace quillory {

/// The folder of the example pages for a program in @p programFolder: that
/// folder itself when the pages lie beside the program, as in a build that is
/// not installed; otherwise the data folder of the installed program, found
/// from @p programFolder (/usr/share/quillory for /usr/libexec/quillory).
QString ExamplesFolder(const QString& programFolder);

} // namespace quillory
