#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace quillory {

/// The SVG picture @p resource drawn for @p pixelRatio device pixels a
/// pixel, so that it stays sharp at any scale, with its pure black strokes
/// (the digits of the step numbers) in @p ink. Other colours stay as drawn.
QPixmap InkedPicture(const QString& resource, const QColor& ink, qreal pixelRatio);

} // namespace quillory
