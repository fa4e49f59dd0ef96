/*
 * Turns mouse, key and focus events into the look and the signals of a two-part button, and paints
 * it from that state. Mouse presses run through Press() and releases through Release(); Space
 * shares Release(), while Alt+Down and F4 join the mouse at DropArrowPart(), where the menu runs
 * its own event loop. Siblings keep their group consistent by calling each other directly. A
 * signal or the menu can end in the button's deletion, so a QPointer is tested before members are
 * touched again.
 */
#include "components/ArrowButton.h"

#include "components/HandlerGuard.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include <memory>

namespace quillory {

namespace {

int liveButtons = 0;

/// The 8 by 8 brush of a button that stays down, shared by all buttons and
/// freed with the last of them.
std::unique_ptr<QPixmap>& SharedPatternSlot()
{
    // Emptied by hand through reset(), because a pixmap must not outlive the application object,
    // as one left to static destruction would.
    static std::unique_ptr<QPixmap> pattern;
    return pattern;
}

// Built on first use from the application palette and then kept, so a palette change has to empty
// the slot before new colours show.
const QPixmap& SharedPattern()
{
    auto& pattern = SharedPatternSlot();
    if (!pattern) {
        const QPalette colors = QApplication::palette();
        QImage image(8, 8, QImage::Format_RGB32);
        // A checkerboard: (0, 0) has an even sum and gets Light, (1, 0) an odd one and gets
        // Button. With an even side of 8 the tiles join without a seam.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixelColor(x, y, (x + y) % 2 == 0 ? colors.color(QPalette::Light) : colors.color(QPalette::Button));
        pattern = std::make_unique<QPixmap>(QPixmap::fromImage(image));
    }
    return *pattern;
}

/// Swallows the mouse events that reach the application while it is
/// installed.
class TMouseEventSink : public QObject {
protected:
    // Returning true ends the delivery of an event; the rest pass, so painting and timers go on
    // while the sink is installed.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

/// Drops the mouse events already waiting, so that the click that closed a
/// menu reaches nothing.
void DropPendingMouseEvents()
{
    TMouseEventSink sink;
    qApp->installEventFilter(&sink);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&sink);
}

// bsDisabled counts as not pushed, so a disabled button is drawn raised even when it is down.
bool IsPushed(TButtonState state)
{
    return state == TButtonState::bsDown || state == TButtonState::bsExclusive;
}

/// Draws the style's push-button panel of @p button over @p rect, sunk when
/// @p pressed; only the part that @p showsFocus may look focused.
void DrawButtonPanel(QPainter& painter, const QWidget& button, const QRect& rect, bool pressed, bool showsFocus)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = rect;
    if (!showsFocus)
        option.state &= ~QStyle::State_HasFocus;
    option.state |= pressed ? QStyle::State_Sunken | QStyle::State_On : QStyle::State_Raised;
    button.style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, &button);
}

} // namespace

TArrowButton::TArrowButton(QWidget* parent)
    : QWidget(parent)
    , accelerator_(new QShortcut(this))
{
    // The button owns the part as its parent, so no pointer to it is kept.
    new TArrowPart(this);
    ++liveButtons;
    resize(42, 25);
    // Tab reaches it; a mouse press leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, moves would arrive only while a mouse button is held, and mouseMove()
    // would be silent on hover.
    setMouseTracking(true);
    accelerator_->setContext(Qt::WindowShortcut);
    // The accelerator goes straight to Click(): it shows no press and leaves Down() as it is.
    connect(accelerator_, &QShortcut::activated, this, [this] {
        RunHandler([this] {
            if (isEnabled())
                Click();
        });
    });
}

TArrowButton::~TArrowButton()
{
    if (--liveButtons == 0)
        SharedPatternSlot().reset();
}

QSize TArrowButton::sizeHint() const
{
    return {42, 25};
}

void TArrowButton::SetAllowAllUp(bool allow)
{
    if (allow == allowAllUp_)
        return;
    allowAllUp_ = allow;
    SendGroupNotice();
}

void TArrowButton::SetArrowWidth(int width)
{
    if (width == arrowWidth_)
        return;
    arrowWidth_ = width;
    repaint();
}

// The notice carries the new index: a button that joins while down lifts the down button of its
// new group and hands the group its AllowAllUp(). The group it left is told nothing.
void TArrowButton::SetGroupIndex(int index)
{
    if (index == groupIndex_)
        return;
    groupIndex_ = index;
    SendGroupNotice();
}

void TArrowButton::SetDown(bool down)
{
    if (groupIndex_ == 0)
        down = false;
    // This lets a down button without AllowAllUp() ignore a release. The group can still lift it,
    // since ReceiveGroupNotice() writes down_ directly.
    if (down == down_ || (down_ && !allowAllUp_))
        return;
    down_ = down;
    if (down_) {
        // Read before state_ is overwritten. After a press the state is already bsDown, and
        // Release() does the repainting itself.
        if (State() == TButtonState::bsUp)
            update();
        state_ = TButtonState::bsExclusive;
        SendGroupNotice();
    } else {
        state_ = TButtonState::bsUp;
        repaint();
    }
}

// Held through a QPointer, so a menu deleted elsewhere reads as null and is skipped when the arrow
// is pressed.
void TArrowButton::SetDropDown(QMenu* menu)
{
    dropDown_ = menu;
}

void TArrowButton::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    // "&Open" gives Alt+O; a caption without a marked letter gives an empty sequence, which turns
    // the shortcut off.
    accelerator_->setKey(QKeySequence::mnemonic(caption_));
    update();
}

void TArrowButton::SetFlat(bool flat)
{
    if (flat == flat_)
        return;
    flat_ = flat;
    update();
}

void TArrowButton::SetGlyph(const QPixmap& glyph)
{
    glyph_.SetBitmap(glyph);
    update();
}

void TArrowButton::SetLayout(TButtonLayout layout)
{
    if (layout == layout_)
        return;
    layout_ = layout;
    update();
}

void TArrowButton::SetMargin(int margin)
{
    if (margin == margin_ || margin < -1)
        return;
    margin_ = margin;
    update();
}

void TArrowButton::SetNumGlyphs(int count)
{
    glyph_.SetNumGlyphs(count);
    update();
}

void TArrowButton::SetPressBoth(bool pressBoth)
{
    pressBoth_ = pressBoth;
    update();
}

void TArrowButton::SetSpacing(int spacing)
{
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    update();
}

void TArrowButton::Click()
{
    emit clicked();
}

void TArrowButton::SendGroupNotice()
{
    if (groupIndex_ == 0 || parentWidget() == nullptr)
        return;
    // The list includes this button too; ReceiveGroupNotice() leaves the sender out.
    const auto siblings = parentWidget()->findChildren<TArrowButton*>(Qt::FindDirectChildrenOnly);
    for (TArrowButton* sibling : siblings)
        sibling->ReceiveGroupNotice(*this);
}

// When both are down the sender wins, so the button pressed last stays down. The members are set
// directly instead of through the setters, which would send notices of their own back to the
// group.
void TArrowButton::ReceiveGroupNotice(const TArrowButton& sender)
{
    if (&sender == this || sender.groupIndex_ != groupIndex_)
        return;
    if (sender.down_ && down_) {
        down_ = false;
        state_ = TButtonState::bsUp;
        update();
    }
    allowAllUp_ = sender.allowAllUp_;
}

void TArrowButton::mousePressEvent(QMouseEvent* event)
{
    Press(*event);
}

void TArrowButton::Press(const QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    // A slot of mouseDown() may delete or disable the button; both are checked before the press
    // changes anything.
    const QPointer<TArrowButton> alive(this);
    emit mouseDown(event.button(), event.modifiers(), at);
    if (!alive || !isEnabled())
        return;
    // With the initial width of 42 and an arrow width of 13, x from 29 to 42 is on the arrow.
    arrowPressed_ = at.x() >= width() - arrowWidth_ && at.x() <= width() && at.y() >= 0 && at.y() <= height();
    if (event.button() == Qt::LeftButton)
        ShowMainPartPressed();
    else if (arrowPressed_ && !down_)
        state_ = TButtonState::bsUp;
    // Returns only once the menu has closed. arrowPressed_ stays true until then, so a paint in
    // the meantime shows the arrow sunken; after false the button no longer exists.
    if (arrowPressed_ && !DropArrowPart())
        return;
    arrowPressed_ = false;
    repaint();
}

void TArrowButton::ShowMainPartPressed()
{
    state_ = down_ ? TButtonState::bsExclusive : TButtonState::bsDown;
    // Pressing the arrow part never shows the main part pressed.
    if (arrowPressed_ && !down_)
        state_ = TButtonState::bsUp;
    repaint();
}

void TArrowButton::PressArrowPart()
{
    arrowPressed_ = true;
    repaint();
    // The keyboard's way to the menu, without a mouseDown() signal. As in Press(), members may be
    // touched only after true.
    if (DropArrowPart()) {
        arrowPressed_ = false;
        repaint();
    }
}

QRect TArrowButton::ArrowPartRect() const
{
    return {width() - arrowWidth_, 0, arrowWidth_, height()};
}

// The button is checked twice, since either the menu's event loop or a slot of dropped() may
// delete it. Without a menu, dropped() is still emitted.
bool TArrowButton::DropArrowPart()
{
    const QPointer<TArrowButton> alive(this);
    if (dropDown_)
        DropMenu();
    if (alive)
        emit dropped();
    return !alive.isNull();
}

void TArrowButton::DropMenu()
{
    // Keeps the press that closes the menu from being replayed to the widget below; a press on the
    // arrow would otherwise open the menu again.
    dropDown_->setAttribute(Qt::WA_NoMouseReplay);
    // Blocks until the menu closes, with its corner at the button's bottom left. The button may be
    // gone afterwards, so the steps below use none of its members.
    dropDown_->exec(mapToGlobal(QPoint(0, height())));
    DropPendingMouseEvents();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

void TArrowButton::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
}

void TArrowButton::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QPointer<TArrowButton> alive(this);
    emit mouseUp(event->button(), event->modifiers(), at);
    if (!alive)
        return;
    // Only the place of the release counts, not where the press began: at the initial size x = 29
    // still clicks and x = 30 does not.
    Release(at.x() >= 0 && at.x() <= width() - arrowWidth_ && at.y() >= 0 && at.y() <= height());
}

void TArrowButton::Release(bool clicks)
{
    const QPointer<TArrowButton> alive(this);
    if (groupIndex_ == 0) {
        state_ = TButtonState::bsUp;
        // Cleared so that UpdateTracking() below finds out afresh whether the pointer is over the
        // button.
        mouseInControl_ = false;
        if (clicks)
            update();
    } else if (clicks) {
        // Without AllowAllUp() this does nothing to a button already down, which stays exclusive;
        // otherwise each click toggles it.
        SetDown(!down_);
        if (down_)
            repaint();
    } else {
        if (down_)
            state_ = TButtonState::bsExclusive;
        repaint();
    }
    // Comes after the down state has settled, so that slots of clicked() read the new Down(). They
    // may also delete the button, hence the check that follows.
    if (clicks)
        Click();
    if (!alive)
        return;
    UpdateTracking();
    repaint();
}

void TArrowButton::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys can carry the keypad modifier, which must not keep Alt+Down from matching.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool drops = (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
        || (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
    if (drops) {
        PressArrowPart();
    } else if (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier) {
        // Pressed while the key is down, clicked when it comes up.
        if (!event->isAutoRepeat()) {
            spaceHeld_ = true;
            ShowMainPartPressed();
        }
    } else {
        // The base class ignores the key, which lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
    }
}

void TArrowButton::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat sends releases while the key is still held, and a Space pressed elsewhere may
    // come up here; neither ends a press of this button.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !spaceHeld_) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Cleared before Release(), whose slots may move the focus: focusOutEvent() would otherwise
    // end the same press a second time.
    spaceHeld_ = false;
    Release(true);
}

void TArrowButton::focusOutEvent(QFocusEvent* event)
{
    // A Space held while the focus leaves clicks nothing.
    if (spaceHeld_) {
        spaceHeld_ = false;
        Release(false);
    }
    QWidget::focusOutEvent(event);
}

// Qt sends this event in place of the second press, so it must do all that a press does. In a
// group, the first click has put the button down by then, and doubleClicked() follows.
void TArrowButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointer<TArrowButton> alive(this);
    Press(*event);
    if (alive && event->button() == Qt::LeftButton && down_)
        emit doubleClicked();
}

void TArrowButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    MouseEnter();
}

void TArrowButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    MouseLeave();
}

void TArrowButton::MouseEnter()
{
    if (flat_ && isEnabled() && !mouseInControl_) {
        mouseInControl_ = true;
        repaint();
    }
}

void TArrowButton::MouseLeave()
{
    if (flat_ && isEnabled() && mouseInControl_) {
        mouseInControl_ = false;
        update();
    }
}

// Asks where the pointer really is, because enter and leave events can be missed while a menu is
// open or the button is disabled.
void TArrowButton::UpdateTracking()
{
    if (!flat_ || !isEnabled())
        return;
    if (QApplication::widgetAt(QCursor::pos()) == this)
        MouseEnter();
    else
        MouseLeave();
}

void TArrowButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
        // Whatever look the button had before it was disabled, it comes back
        // up, or exclusive when it stays down.
        if (isEnabled())
            state_ = down_ && groupIndex_ != 0 ? TButtonState::bsExclusive : TButtonState::bsUp;
        UpdateTracking();
        repaint();
        break;
    case QEvent::FontChange:
        update();
        break;
    case QEvent::ApplicationPaletteChange:
        // Several buttons may empty the slot for one change; the next paint that needs the pattern
        // builds it again. The glyph images depend on the colours as well, hence the fall through.
        SharedPatternSlot().reset();
        [[fallthrough]];
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        glyph_.DropImages();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

TButtonState TArrowButton::State() const
{
    return isEnabled() ? state_ : TButtonState::bsDisabled;
}

void TArrowButton::paintEvent(QPaintEvent*)
{
    const TButtonState state = State();
    QPainter painter(this);
    painter.setFont(font());

    QRect main(0, 0, width() - arrowWidth_, height());
    // Shrinks main to the inside of the frame: at the initial size 29 by 25 becomes 25 by 21, or
    // 27 by 23 when flat. Pattern, clip and glyph all use the smaller rectangle.
    PaintMainFrame(painter, main, state);
    if (state == TButtonState::bsExclusive && (!flat_ || !mouseInControl_))
        painter.fillRect(main, QBrush(SharedPattern()));
    const QPoint offset = IsPushed(state) ? QPoint(1, 1) : QPoint(0, 0);
    painter.save();
    // Keeps a long caption out of the frame and the arrow part.
    painter.setClipRect(main);
    glyph_.Draw(painter, *style(), palette(), main, offset, caption_, layout_, margin_, spacing_, state);
    painter.restore();

    const bool arrowDown = arrowPressed_ || (pressBoth_ && IsPushed(state));
    PaintArrowFrame(painter, ArrowPartRect(), arrowDown);
    PaintArrow(painter, arrowDown);
    if (hasFocus())
        PaintFocusRect(painter, QRect(0, 0, width() - arrowWidth_, height()));
}

void TArrowButton::PaintFocusRect(QPainter& painter, const QRect& mainPart) const
{
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = mainPart;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The style works from the main part alone, so the focus frame leaves out the arrow strip.
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    focus.backgroundColor = palette().color(QPalette::Button);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TArrowButton::PaintMainFrame(QPainter& painter, QRect& rect, TButtonState state) const
{
    const bool pushed = IsPushed(state);
    if (!flat_) {
        DrawButtonPanel(painter, *this, rect, pushed, true);
        // The inside of a push-button frame.
        rect.adjust(2, 2, -2, -2);
        return;
    }
    // A pushed flat button keeps its frame after the pointer has left; a disabled one has none.
    if (pushed || (mouseInControl_ && state != TButtonState::bsDisabled))
        qDrawShadePanel(&painter, rect, palette(), pushed, 1, nullptr);
    rect.adjust(1, 1, -1, -1);
}

void TArrowButton::PaintArrowFrame(QPainter& painter, const QRect& rect, bool pressed) const
{
    if (!flat_) {
        DrawButtonPanel(painter, *this, rect, pressed, false);
    } else if (mouseInControl_ && isEnabled()) {
        qDrawShadePanel(&painter, rect, palette(), pressed, 1, nullptr);
    }
}

void TArrowButton::PaintArrow(QPainter& painter, bool pressed) const
{
    const QColor ink = palette().color(isEnabled() ? QPalette::Shadow : QPalette::Dark);
    // With width 42, height 25 and an arrow width of 13, inset is 3 and y starts at 11. The lines
    // run from 32 to 39, 33 to 38, 34 to 37 and 35 to 36: four rows of 7, 5, 3 and 1 pixels,
    // before dx and dy shift them.
    const int inset = (arrowWidth_ / 2) / 2;
    int dx = pressed ? 1 : 0;
    if (!flat_)
        dx -= 1;
    const int dy = pressed ? 1 : 0;
    int y = height() - height() / 2 - inset + 1;
    // Lines run from start up to, not including, end.
    for (int start = width() - arrowWidth_ + inset, end = width() - inset; start <= end; ++start, --end, ++y)
        painter.fillRect(QRect(start + dx, y + dy, end - start, 1), ink);
}

} // namespace quillory
