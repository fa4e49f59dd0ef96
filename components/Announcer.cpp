#include "components/Announcer.h"

namespace quillory {

TAnnouncer::TAnnouncer(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    // Nothing to say until the first text: the window's own showing is silent.
    hide();
}

void TAnnouncer::Announce(const QString& text)
{
    text_ = text;
    // Screen readers speak a notification when it comes into view.
    hide();
    show();
}

} // namespace quillory
