/*
 * Writes a widget's picture to disk, creating the folder first; a failure is recorded against the
 * running test.
 */
#include "tests/components/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace quillory::testing {

void SaveScreenshot(QWidget& widget, const QString& name)
{
    const QDir folder(QStringLiteral(QUILLORY_SCREENSHOT_DIR));
    // The assertion leaves only this function; the calling test runs on.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(widget.grab().save(file)) << file.toStdString();
}

} // namespace quillory::testing
