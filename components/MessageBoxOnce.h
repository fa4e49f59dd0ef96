#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TMsgBoxOnce;
}

namespace quillory {

/// A small modal message window with a "Don't show this message again" box.
/// OK with the box ticked silences the window's message key for good (in the
/// current user's registry); closing the window any other way stores nothing.
class TMsgBoxOnce : public QDialog {
    Q_OBJECT

public:
    explicit TMsgBoxOnce(QWidget* parent = nullptr);
    ~TMsgBoxOnce() override;

    /// The key under which the message is silenced; empty at first.
    QString MessageKey() const { return messageKey_; }
    void SetMessageKey(const QString& key) { messageKey_ = key; }

    /// The text shown.
    QString Message() const;
    void SetMessage(const QString& message);

    /// Whether the user has silenced the message key. Never fails: whatever
    /// cannot be read counts as not silenced.
    bool IsSilenced() const;

private:
    void btnCloseClick();

    std::unique_ptr<Ui::TMsgBoxOnce> ui_;
    QString messageKey_;
};

/// Shows @p message in a TMsgBoxOnce, after the default system sound, unless
/// the user has silenced @p messageKey; a silenced request is entirely
/// quiet. A failure to store the silencing reaches the caller.
void ShowMessageOnce(const QString& message, const QString& messageKey);

} // namespace quillory
