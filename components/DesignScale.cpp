#include "components/DesignScale.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quillory {

namespace {

/// The dots per inch that the designs are drawn for.
constexpr double kDesignDpi = 96;

int Scaled(int length, double ratio)
{
    return static_cast<int>(std::lround(length * ratio));
}

/// @p rect with each edge moved in @p ratio, so that neighbours stay neighbours.
QRect Scaled(const QRect& rect, double ratio)
{
    const QPoint topLeft(Scaled(rect.left(), ratio), Scaled(rect.top(), ratio));
    const QPoint bottomRight(Scaled(rect.left() + rect.width(), ratio), Scaled(rect.top() + rect.height(), ratio));
    return {topLeft, bottomRight - QPoint(1, 1)};
}

QSize Scaled(const QSize& size, double ratio)
{
    return {Scaled(size.width(), ratio), Scaled(size.height(), ratio)};
}

/// A picture without text: it keeps its size where the design put it.
bool IsPicture(const QWidget& widget)
{
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return label != nullptr && label->text().isEmpty();
}

/// Whether the design places the controls inside @p widget itself, rather
/// than the widget laying them out.
bool HoldsPlacedControls(const QWidget& widget)
{
    const QMetaObject* kind = widget.metaObject();
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject;
}

void ScaleLimits(QWidget& widget, double ratio)
{
    constexpr int kNoLimit = QWIDGETSIZE_MAX;
    const QSize minimum = widget.minimumSize();
    const QSize maximum = widget.maximumSize();
    widget.setMinimumSize(Scaled(minimum, ratio));
    widget.setMaximumSize(maximum.width() == kNoLimit ? kNoLimit : Scaled(maximum.width(), ratio),
        maximum.height() == kNoLimit ? kNoLimit : Scaled(maximum.height(), ratio));
}

void ScaleControls(QWidget& container, double ratio);

void ScaleControl(QWidget& control, bool placed, double ratio)
{
    ScaleLimits(control, ratio);
    if (placed) {
        const QRect design = control.geometry();
        QRect scaled = Scaled(design, ratio);
        if (IsPicture(control)) {
            const QPoint centre = scaled.center();
            scaled = QRect(QPoint(), design.size());
            scaled.moveCenter(centre);
        }
        control.setGeometry(scaled);
    }
    if (auto* pages = qobject_cast<QTabWidget*>(&control)) {
        for (int page = 0; page < pages->count(); ++page)
            ScaleControls(*pages->widget(page), ratio);
    } else if (HoldsPlacedControls(control)) {
        ScaleControls(control, ratio);
    }
}

void ScaleControls(QWidget& container, double ratio)
{
    const bool placed = container.layout() == nullptr;
    for (QWidget* control : container.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow())
            ScaleControl(*control, placed, ratio);
    }
}

/// Lets each placed label of @p window that its text overflows grow to it:
/// to the right for one line, downwards for lines that wrap.
void GrowLabelsToText(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->parentWidget()->layout() != nullptr)
            continue;
        if (label->wordWrap())
            label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
        else
            label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    }
}

/// How much larger than the design's the text of @p window is; 1 when
/// hardly at all.
double TextRatio(const QWidget& window)
{
    const double ratio = window.logicalDpiY() / kDesignDpi;
    return std::abs(ratio - 1) < 0.01 ? 1 : ratio;
}

} // namespace

QRect ScaledToTextSize(const QRect& rect, const QWidget& window)
{
    return Scaled(rect, TextRatio(window));
}

void ScaleToTextSize(QWidget& window)
{
    const double ratio = TextRatio(window);
    if (ratio != 1) {
        ScaleLimits(window, ratio);
        window.resize(Scaled(window.size(), ratio));
        ScaleControls(window, ratio);
    }
    // The desktop's font is not the design's: it may need a little more room.
    GrowLabelsToText(window);
}

} // namespace quillory
