#include "ui/TabPageKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>

namespace quillory {

namespace {

/// How many pages @p event turns: 1 forward, -1 back, 0 when it is no page key.
int PageStep(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && (event.key() == Qt::Key_Tab || event.key() == Qt::Key_PageDown))
        return 1;
    if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)
        && (event.key() == Qt::Key_Backtab || event.key() == Qt::Key_Tab))
        return -1;
    if (modifiers == Qt::ControlModifier && (event.key() == Qt::Key_Backtab || event.key() == Qt::Key_PageUp))
        return -1;
    return 0;
}

} // namespace

TTabPageKeys::TTabPageKeys(QTabWidget& tabs)
    : QObject(&tabs)
    , tabs_(tabs)
{
    qApp->installEventFilter(this);
}

bool TTabPageKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the keys sent to a control of this window; a pop-up list is a window of its own.
    if (widget == nullptr || widget->window() != tabs_.window() || tabs_.count() == 0)
        return false;
    const int step = PageStep(*static_cast<QKeyEvent*>(event));
    if (step == 0)
        return false;
    tabs_.setCurrentIndex((tabs_.currentIndex() + step + tabs_.count()) % tabs_.count());
    return true;
}

} // namespace quillory
