#pragma once

#include <QProxyStyle>

namespace quillory {

/// The application's style with narrow side margins on tabs, so that a row
/// of captions fits a tab control of fixed width in any desktop font.
class TCompactTabStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace quillory
