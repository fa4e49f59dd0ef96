#pragma once

#include <QRect>

class QWidget;

namespace quillory {

/// Scales the layout of @p window, which its design places in pixels for
/// text at 96 dots per inch, to the dots per inch that the screen gives
/// text, so that every text keeps its room when the desktop's font is
/// larger: the places and sizes of the controls that stand where the design
/// put them, and the fixed sizes, grow in that ratio. Pictures keep their
/// size, centred where the design had them. A label whose text still needs
/// more room, as the desktop's font may at any size, grows to it: to the
/// right for one line, downwards for lines that wrap. Call it once, right
/// after the window's controls are made.
void ScaleToTextSize(QWidget& window);

/// Where the design's @p rect lands in @p window once scaled to its text size.
QRect ScaledToTextSize(const QRect& rect, const QWidget& window);

} // namespace quillory
