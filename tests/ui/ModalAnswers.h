#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quillory::testing {

/// One window that came up while the code under test ran.
struct TSeenWindow {
    QString ClassName; ///< its class, such as "QMessageBox"
    QString Title;     ///< its caption
    QString Text;      ///< the message of a message box (or of a message-once box); empty for other windows
    int Icon = 0;      ///< the QMessageBox::Icon of a message box
};

/// Answers, in order, the modal windows and pop-up menus that the code under
/// test brings up, as a user sitting in front of them would. Each answer waits
/// for the window it names to come to the front. A window that another window
/// leaves in front only on its way out is passed over; one that stays in
/// front with no answer waiting for it is recorded and closed, so a test
/// fails instead of waiting for ever.
class TModalAnswers {
public:
    using TAnswer = std::function<void(QWidget& window)>;

    TModalAnswers();
    ~TModalAnswers();
    TModalAnswers(const TModalAnswers&) = delete;
    TModalAnswers& operator=(const TModalAnswers&) = delete;

    /// Queues the answer to the next window, which must be @p window: its class
    /// ("QMessageBox", "QMenu", "TFolderDialog") or its object name.
    TModalAnswers& Then(const char* window, TAnswer answer);

    /// Every window seen so far, in order.
    const std::vector<TSeenWindow>& Seen() const { return seen_; }
    /// How many windows came up with no answer left.
    int Unexpected() const { return unexpected_; }
    /// How many queued answers are still waiting for their window or running.
    std::size_t Waiting() const { return answers_.size() + running_; }

private:
    /// Forgets the window in front once it hides.
    class THideWatch : public QObject {
    public:
        explicit THideWatch(TModalAnswers& owner) : owner_(owner) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        TModalAnswers& owner_;
    };

    struct TAwaited {
        std::string Window;
        TAnswer Answer;
    };

    void Poll();
    void Answer(QWidget& window);
    void Refuse(QWidget& window);

    THideWatch hideWatch_;
    QTimer poll_;
    std::deque<TAwaited> answers_;
    std::vector<TSeenWindow> seen_;
    QPointer<QWidget> lastActive_;
    QPointer<QWidget> stranger_;
    std::size_t running_ = 0;
    int unexpected_ = 0;
};

/// Presses OK on a message box, or the default button of another window.
void PressOk(QWidget& window);
/// Presses the button of a message box that carries @p text ("&Yes", "&No"...).
TModalAnswers::TAnswer PressButton(const QString& text);
/// Presses Escape in the window.
void PressEscape(QWidget& window);

} // namespace quillory::testing
