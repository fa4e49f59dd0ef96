#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace quillory {

/// A label that looks like a link of a web page (blue, underlined, with the
/// pointing hand) and opens LinkTo() with the desktop's default program as
/// soon as the left mouse button goes down on it. The left press goes no
/// further; right and middle presses do what they do on any label.
///
/// Tab reaches it, and Space or Return open it then. On a dark palette the
/// link takes the palette's own link colour, which stays readable there.
class TWebLinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor LinkColor READ LinkColor WRITE SetLinkColor)
    Q_PROPERTY(QString LinkTo READ LinkTo WRITE SetLinkTo)

public:
    explicit TWebLinkLabel(QWidget* parent = nullptr);

    /// The colour of the link text on a light palette; blue at first.
    QColor LinkColor() const { return linkColor_; }
    /// Sets the colour of the link text and repaints at once.
    void SetLinkColor(const QColor& color);

    /// Opens LinkTo(), as a left press does.
    void Open();

    /// The target that a left press opens; empty at first.
    QString LinkTo() const { return linkTo_; }
    void SetLinkTo(const QString& target) { linkTo_ = target; }

signals:
    /// The desktop could not open @p target. Emitted from within the press:
    /// a receiver that shows a window connects queued.
    void openFailed(const QString& target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// Draws the text in the colour that suits the palette in force.
    void ShowLinkColor();

    QColor linkColor_;
    QString linkTo_;
};

} // namespace quillory
