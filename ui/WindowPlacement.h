#pragma once

class QWidget;

namespace quillory {

/// Places the top-level @p window, at its present size, in the middle of
/// the screen it is on.
void CenterOnScreen(QWidget& window);

} // namespace quillory
