#include "ui/ExamplesFolder.h"

#include <QDir>

namespace quillory {

QString ExamplesFolder(const QString& programFolder)
{
    const QDir program(programFolder);
    if (program.exists(QStringLiteral("index.htm")))
        return program.path();
    // Relative, so that an installation moved as a whole (another prefix, a
    // DESTDIR staged tree) still finds its pages.
    return QDir::cleanPath(program.filePath(QStringLiteral(QUILLORY_INSTALLED_EXAMPLES_DIR)));
}

} // namespace quillory
