/*
 * Shows a text as a link and opens its target on a left press or a plain Space, Return or Enter,
 * which all go through Open. ShowLinkColor works out the text colour again when the link colour is
 * set or the palette changes. Failures are told by openFailed, from Open itself or from the
 * callback given to ShellOpen.
 */
#include "components/WebLinkLabel.h"

#include "platform/qt/ShellOpen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace quillory {

namespace {

/// A palette whose windows are darker than their text.
bool IsDark(const QPalette& colors)
{
    return colors.color(QPalette::Window).lightness() < colors.color(QPalette::Text).lightness();
}

} // namespace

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
    setFocusPolicy(Qt::StrongFocus);
    SetLinkColor(Qt::blue);
    setCursor(Qt::PointingHandCursor);
}

void TWebLinkLabel::SetLinkColor(const QColor& color)
{
    linkColor_ = color;
    ShowLinkColor();
    repaint();
}

void TWebLinkLabel::ShowLinkColor()
{
    const QColor shown = IsDark(palette()) ? palette().color(QPalette::Link) : linkColor_;
    // setPalette raises another PaletteChange, which leads through changeEvent back here; stopping
    // when the colour already fits ends that circle.
    if (palette().color(QPalette::WindowText) == shown)
        return;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, shown);
    setPalette(colors);
}

void TWebLinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        ShowLinkColor();
}

void TWebLinkLabel::Open()
{
    // The callback may outlive the label, so it holds a guarded pointer, and its own copy of the
    // target because linkTo_ can change meanwhile.
    const QPointer<TWebLinkLabel> label(this);
    const auto failed = [label, target = linkTo_] {
        if (label)
            emit label->openFailed(target);
    };
    if (!ShellOpen(linkTo_, failed))
        emit openFailed(linkTo_);
}

void TWebLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    Open();
}

void TWebLinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the keypad carries KeypadModifier, which is masked out; with Ctrl, Shift or Alt
        // held the key goes to QLabel instead.
        if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            Open();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void TWebLinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn after the label's own painting so that the frame lies on top.
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect();
    focus.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

} // namespace quillory
