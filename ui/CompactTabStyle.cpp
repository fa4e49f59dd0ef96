#include "ui/CompactTabStyle.h"

namespace quillory {

namespace {

/// Pixels beside a tab's caption, both sides together.
constexpr int kTabSideSpace = 12;

} // namespace

int TCompactTabStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_TabBarTabHSpace) {
        return kTabSideSpace;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace quillory
