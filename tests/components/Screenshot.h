#pragma once

#include <QString>

class QWidget;

namespace quillory::testing {

/// Renders @p widget offscreen and saves it as NAME.png in the build's
/// screenshots folder, for a person to look at.
void SaveScreenshot(QWidget& widget, const QString& name);

} // namespace quillory::testing
