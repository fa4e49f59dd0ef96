#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace quillory {

/// A label that looks like a link of a web page (blue, underlined, with the
/// pointing hand) and opens LinkTo() with the desktop's default program as
/// soon as the left mouse button goes down on it. The left press goes no
/// further; right and middle presses do what they do on any label.
class TWebLinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor LinkColor READ LinkColor WRITE SetLinkColor)
    Q_PROPERTY(QString LinkTo READ LinkTo WRITE SetLinkTo)

public:
    explicit TWebLinkLabel(QWidget* parent = nullptr);

    /// The colour of the link text; blue at first.
    QColor LinkColor() const { return linkColor_; }
    /// Sets the colour of the link text and repaints at once.
    void SetLinkColor(const QColor& color);

    /// The target that a left press opens; empty at first.
    QString LinkTo() const { return linkTo_; }
    void SetLinkTo(const QString& target) { linkTo_ = target; }

signals:
    /// The desktop could not open @p target. Emitted from within the press:
    /// a receiver that shows a window connects queued.
    void openFailed(const QString& target);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor linkColor_;
    QString linkTo_;
};

} // namespace quillory
