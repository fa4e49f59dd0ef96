#pragma once

class QWidget;

namespace quillory {

/// Has the style draw the focus ring in @p window from the start, as after a
/// Tab, so that a keyboard user sees where the keys go; a mouse click in the
/// window hides it again, as usual.
void ShowFocusRing(QWidget& window);

} // namespace quillory
