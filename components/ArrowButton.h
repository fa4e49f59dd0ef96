#pragma once

#include "components/ButtonGlyph.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QShortcut;

namespace quillory {

/// The arrow part of a TArrowButton as an object of its own, so that the
/// accessibility layer can show it as the menu button it is.
class TArrowPart : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
};

/// A speed button whose right-hand strip of ArrowWidth() pixels is an arrow
/// part. A press of any mouse button on the arrow part drops the DropDown()
/// menu under the button and then emits dropped(); a release over the main
/// part emits clicked(). The column at width() - ArrowWidth() belongs to
/// both parts: a press there is on the arrow, a release there clicks.
///
/// Face, glyph, flat look, the down state and groups behave as a speed
/// button's: buttons of one parent with the same non-zero GroupIndex() keep
/// at most one button down. The "&" character of the caption gives it an
/// accelerator (Alt and the letter).
///
/// Tab gives it the focus, which it shows as the style draws a focused push
/// button. With the focus, Space clicks it as a release over the main part
/// does, and Alt+Down or F4 drop the menu as a press on the arrow part does.
class TArrowButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(int ArrowWidth READ ArrowWidth WRITE SetArrowWidth)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(QMenu* DropDown READ DropDown WRITE SetDropDown)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(bool PressBoth READ PressBoth WRITE SetPressBoth)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)

public:
    explicit TArrowButton(QWidget* parent = nullptr);
    ~TArrowButton() override;

    /// Whether the down button of a group may be released so that none is
    /// down. A change is sent to the group.
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow);

    /// Width in pixels of the arrow part; 13 at first.
    int ArrowWidth() const { return arrowWidth_; }
    void SetArrowWidth(int width);

    /// The group of the button among its siblings; 0 (no group) at first.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);

    /// Whether the button stays pressed; only with a non-zero GroupIndex().
    bool Down() const { return down_; }
    /// Sets Down(); a down button of a group without AllowAllUp() stays down
    /// until another button of its group goes down.
    void SetDown(bool down);

    /// The menu dropped by the arrow part; none at first. Not owned.
    QMenu* DropDown() const { return dropDown_; }
    void SetDropDown(QMenu* menu);

    /// The text of the main part; "&" marks the accelerator.
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    /// Flat look: frames only while the pointer is over the button or it is
    /// pressed or down.
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);

    /// The picture of the main part, holding NumGlyphs() images side by side.
    QPixmap Glyph() const { return glyph_.Bitmap(); }
    void SetGlyph(const QPixmap& glyph);

    /// Where the glyph stands beside the caption; glyph left at first.
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);

    /// Distance from the edge to the glyph; -1 (centred) at first. Values
    /// below -1 are ignored.
    int Margin() const { return margin_; }
    void SetMargin(int margin);

    /// Images in Glyph() for up, disabled, clicked and down; 1 to 4.
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int count);

    /// Whether a pressed main part shows the arrow part pressed too; true at
    /// first.
    bool PressBoth() const { return pressBoth_; }
    void SetPressBoth(bool pressBoth);

    /// Distance between glyph and caption; 4 at first.
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);

    /// The look of the button: disabled while it is, else up, down (pressed)
    /// or exclusive (staying down). Painting only reads it.
    TButtonState State() const;
    /// Whether the press under way began on the arrow part.
    bool ArrowPressed() const { return arrowPressed_; }
    /// Whether the pointer is over a flat button.
    bool MouseInControl() const { return mouseInControl_; }

    /// Emits clicked(), as a release over the main part or the accelerator do.
    void Click();
    /// Shows the arrow part pressed and drops the menu, as Alt+Down does.
    void PressArrowPart();
    /// The rectangle of the arrow part, in the button's coordinates.
    QRect ArrowPartRect() const;

    QSize sizeHint() const override;

signals:
    /// A release over the main part, or the accelerator.
    void clicked();
    /// A press on the arrow part, after the menu has closed.
    void dropped();
    /// A double click with the left button on a button that is down.
    void doubleClicked();
    /// Mouse events, before the button's own handling.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Press(const QMouseEvent& event);
    void ShowMainPartPressed();
    /// Drops the menu, if any, then emits dropped(); false when the button
    /// went away meanwhile.
    bool DropArrowPart();
    void DropMenu();
    /// The end of a press, by mouse or by Space; @p clicks when it clicks.
    void Release(bool clicks);
    void SendGroupNotice();
    void ReceiveGroupNotice(const TArrowButton& sender);
    void MouseEnter();
    void MouseLeave();
    void UpdateTracking();
    void PaintMainFrame(QPainter& painter, QRect& rect, TButtonState state) const;
    void PaintArrowFrame(QPainter& painter, const QRect& rect, bool pressed) const;
    void PaintArrow(QPainter& painter, bool pressed) const;
    void PaintFocusRect(QPainter& painter, const QRect& mainPart) const;

    bool allowAllUp_ = false;
    int arrowWidth_ = 13;
    int groupIndex_ = 0;
    bool down_ = false;
    QPointer<QMenu> dropDown_;
    QString caption_;
    bool flat_ = false;
    TButtonGlyph glyph_;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    int margin_ = -1;
    bool pressBoth_ = true;
    int spacing_ = 4;

    TButtonState state_ = TButtonState::bsUp; ///< the look while enabled, never bsDisabled
    bool arrowPressed_ = false;
    bool mouseInControl_ = false;
    bool spaceHeld_ = false;
    QShortcut* accelerator_ = nullptr;
};

} // namespace quillory
