/*
 * Steps a bounded whole number by two arrow buttons or the up and down keys of the bound box. Both
 * ways go through stepBy, which deals with the ends, to setPosition, which clamps the number and
 * writes it into the box. Text typed into the box is not read back; the next write replaces it.
 */
#include "components/UpDown.h"

#include "components/HandlerGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>

namespace quillory {

namespace {

QToolButton* MakeArrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAccessibleName(name);
    button->setAutoRepeat(true); // holding the button keeps stepping
    button->setFocusPolicy(Qt::NoFocus); // the bound box keeps the focus
    return button;
}

} // namespace

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent)
    , up_(MakeArrowButton(Qt::UpArrow, tr("Up"), this))
    , down_(MakeArrowButton(Qt::DownArrow, tr("Down"), this))
{
    connect(up_, &QToolButton::clicked, this, [this] { RunHandler([this] { stepBy(1); }); });
    connect(down_, &QToolButton::clicked, this, [this] { RunHandler([this] { stepBy(-1); }); });
}

void TUpDown::setMinimum(int minimum)
{
    minimum_ = minimum;
    // Keeps the ends in order, as std::clamp requires: from 0 to 100, a minimum of 150 moves the
    // maximum to 150 too.
    maximum_ = std::max(maximum_, minimum_);
    setPosition(position_);
}

void TUpDown::setMaximum(int maximum)
{
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setPosition(position_);
}

void TUpDown::setPosition(int position)
{
    position_ = std::clamp(position, minimum_, maximum_);
    ShowPosition();
}

void TUpDown::setBuddy(QLineEdit* buddy)
{
    if (buddy_ != nullptr) {
        // Otherwise the former box's keys would go on stepping the number.
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    if (buddy_ != nullptr) {
        buddy_->installEventFilter(this);
    }
    ShowPosition();
}

void TUpDown::stepBy(int steps)
{
    // Computed in long long, so a step near the limits of int cannot overflow. The excess is not
    // carried round: 95 plus 10 in 0 to 100 gives 0 when wrapping, else 100.
    const long long wanted = static_cast<long long>(position_) + static_cast<long long>(steps) * singleStep_;
    if (wanted > maximum_) {
        setPosition(wrapping_ ? minimum_ : maximum_);
    } else if (wanted < minimum_) {
        setPosition(wrapping_ ? maximum_ : minimum_);
    } else {
        setPosition(static_cast<int>(wanted));
    }
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the box does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event)
{
    const int upperHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upperHeight);
    // Takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, upperHeight, width(), height() - upperHeight);
    QWidget::resizeEvent(event);
}

void TUpDown::ShowPosition()
{
    if (buddy_ != nullptr) {
        buddy_->setText(QString::number(position_));
    }
}

} // namespace quillory
