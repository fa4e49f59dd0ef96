#include "ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quillory {

namespace {

/// The window that owns @p dialog, or null.
const QWidget* OwnerOf(const QWidget& dialog)
{
    return dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr;
}

/// The room that the window manager's frame takes around @p window: its
/// own once shown, else that of its owner, which will get the same frame.
QSize FrameRoom(const QWidget& window)
{
    const QWidget* framed = window.isVisible() || OwnerOf(window) == nullptr ? &window : OwnerOf(window);
    return framed->frameGeometry().size() - framed->size();
}

QRect AvailableArea(const QWidget& window)
{
    const QWidget* owner = OwnerOf(window);
    const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

/// Moves @p frame into @p area as far as it fits, its top left corner first.
QRect MovedInto(QRect frame, const QRect& area)
{
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    return frame;
}

} // namespace

void CenterOnScreen(QWidget& window)
{
    // Polished first, so that the size is the one the window will show with.
    window.ensurePolished();
    window.adjustSize();
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

void FitOnScreen(QWidget& window)
{
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    const QSize room = area.size() - FrameRoom(window);
    if (window.width() <= room.width() && window.height() <= room.height())
        return;
    window.setMinimumSize(window.minimumSize().boundedTo(room));
    window.resize(window.size().boundedTo(room));
}

void PlaceDialog(QWidget& dialog, std::optional<QPoint> designPosition)
{
    dialog.ensurePolished();
    dialog.adjustSize();
    const QRect area = AvailableArea(dialog);
    QRect frame(QPoint(), dialog.size() + FrameRoom(dialog));
    if (designPosition)
        frame.moveTopLeft(*designPosition);
    else
        frame.moveCenter(area.center());
    const QWidget* owner = OwnerOf(dialog);
    if (owner != nullptr && owner->isVisible() && !frame.intersects(owner->frameGeometry()))
        frame.moveCenter(owner->frameGeometry().center());
    dialog.move(area.isEmpty() ? frame.topLeft() : MovedInto(frame, area).topLeft());
}

} // namespace quillory
