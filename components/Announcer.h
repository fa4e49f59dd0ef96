#pragma once

#include <QString>
#include <QWidget>

namespace quillory {

/// What a live region is to a web page: each text it is handed is spoken
/// by a screen reader at once, wherever the focus is, as a notification.
/// It takes no room and draws nothing; a window keeps one and hands it
/// what it has just shown, such as the outcome of a run.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* parent = nullptr);

    /// Has screen readers say @p text now.
    void Announce(const QString& text);
    /// The text announced last; empty before the first.
    const QString& Text() const { return text_; }

private:
    QString text_;
};

} // namespace quillory
