#include "ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace quillory {

void CenterOnScreen(QWidget& window)
{
    // Polished first, so that the size is the one the window will show with.
    window.ensurePolished();
    window.adjustSize();
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace quillory
