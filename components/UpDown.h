#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

namespace quillory {

/// A narrow pair of arrow buttons, "Up" and "Down", that steps a whole number
/// between two ends and writes it as decimal text into the edit box bound to
/// it; the up and down keys step it too while that box has the focus. The
/// number is kept here, so the box may be read-only.
class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(bool wrapping READ wrapping WRITE setWrapping)

public:
    explicit TUpDown(QWidget* parent = nullptr);

    /// The lower end; 0 at first.
    int minimum() const { return minimum_; }
    /// Sets the lower end and pulls the position into the range.
    void setMinimum(int minimum);
    /// The upper end; 100 at first.
    int maximum() const { return maximum_; }
    /// Sets the upper end and pulls the position into the range.
    void setMaximum(int maximum);
    /// The number shown; 0 at first.
    int position() const { return position_; }
    /// Sets the number, held within the ends, and writes it into the buddy.
    void setPosition(int position);
    /// How far one step moves; 1 at first.
    int singleStep() const { return singleStep_; }
    /// Sets how far one step moves.
    void setSingleStep(int step) { singleStep_ = step; }
    /// Whether a step past one end lands on the other; false at first.
    bool wrapping() const { return wrapping_; }
    /// Sets whether a step past one end lands on the other.
    void setWrapping(bool wrapping) { wrapping_ = wrapping; }

    /// Binds the edit box that shows the number and whose up and down keys
    /// step it; the box receives the present number at once. Not owned: a box
    /// destroyed first simply unbinds itself.
    void setBuddy(QLineEdit* buddy);
    /// The bound edit box, or null.
    QLineEdit* buddy() const { return buddy_; }

    /// Moves the number @p steps steps up (down when negative), stopping at
    /// an end or wrapping round as wrapping() says.
    void stepBy(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPosition();

    QToolButton* up_;
    QToolButton* down_;
    QPointer<QLineEdit> buddy_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    int singleStep_ = 1;
    bool wrapping_ = false;
};

} // namespace quillory
