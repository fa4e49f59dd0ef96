#include "components/WebLinkLabel.h"

#include "platform/qt/ShellOpen.h"

#include <QPointer>

#include <QMouseEvent>

namespace quillory {

TWebLinkLabel::TWebLinkLabel(QWidget* parent)
    : QLabel(parent)
{
    QFont linkFont = font();
    linkFont.setBold(false);
    linkFont.setItalic(false);
    linkFont.setStrikeOut(false);
    linkFont.setUnderline(true);
    setFont(linkFont);
    setAutoFillBackground(true);
    SetLinkColor(Qt::blue);
    setCursor(Qt::PointingHandCursor);
}

void TWebLinkLabel::SetLinkColor(const QColor& color)
{
    linkColor_ = color;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
    repaint();
}

void TWebLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPointer<TWebLinkLabel> label(this);
    const auto failed = [label, target = linkTo_] {
        if (label)
            emit label->openFailed(target);
    };
    if (!ShellOpen(linkTo_, failed))
        emit openFailed(linkTo_);
}

} // namespace quillory
