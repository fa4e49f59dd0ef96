#pragma once

#include <QObject>

class QTabWidget;

namespace quillory {

/// Lets Ctrl+Tab and Ctrl+PageDown turn to the next page of a tab control,
/// and Ctrl+Shift+Tab and Ctrl+PageUp to the one before, wrapping round,
/// whichever control of its window has the focus: a list box would
/// otherwise take Ctrl+PageDown as a move in its list. They do nothing while
/// a pop-up list is open.
class TTabPageKeys : public QObject {
    Q_OBJECT

public:
    /// Watches the keys of @p tabs' window for as long as @p tabs lives.
    explicit TTabPageKeys(QTabWidget& tabs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabWidget& tabs_;
};

} // namespace quillory
