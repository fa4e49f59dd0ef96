#include "ui/KeyboardFocus.h"

#include <QEvent>
#include <QWidget>

namespace quillory {

namespace {

/// Turns the focus ring of its window on when the window first becomes
/// active: showing a window turns it off.
class TFocusRingAtStart : public QObject {
public:
    explicit TFocusRingAtStart(QWidget& window)
        : QObject(&window)
        , window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::WindowActivate) {
            window_.setAttribute(Qt::WA_KeyboardFocusChange);
            window_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

void ShowFocusRing(QWidget& window)
{
    new TFocusRingAtStart(window);
}

} // namespace quillory
