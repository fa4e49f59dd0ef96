#include "tests/ui/ModalAnswers.h"

#include "ui/FormProgress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

namespace quillory::testing {

namespace {

constexpr int kPollMs = 5;

TSeenWindow Describe(QWidget& window)
{
    TSeenWindow seen{QString::fromLatin1(window.metaObject()->className()), window.windowTitle(), {}, 0};
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        seen.Text = box->text();
        seen.Icon = box->icon();
    } else if (auto* message = window.findChild<QLabel*>(QStringLiteral("lMessage"))) {
        seen.Text = message->text();
    }
    return seen;
}

// Whether @p window is of the class @p wanted, its namespace left out, or
// carries it as its object name.
bool IsWindow(const QWidget& window, const std::string& wanted)
{
    for (const QMetaObject* meta = window.metaObject(); meta != nullptr; meta = meta->superClass()) {
        std::string_view name = meta->className();
        if (const auto colons = name.rfind("::"); colons != std::string_view::npos)
            name.remove_prefix(colons + 2);
        if (name == wanted)
            return true;
    }
    return window.objectName() == QString::fromStdString(wanted);
}

} // namespace

bool TModalAnswers::THideWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == owner_.lastActive_) {
        owner_.lastActive_ = nullptr;
        watched->removeEventFilter(this);
    }
    return false;
}

TModalAnswers::TModalAnswers() : hideWatch_(*this)
{
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(kPollMs);
}

TModalAnswers::~TModalAnswers() = default;

TModalAnswers& TModalAnswers::Then(const char* window, TAnswer answer)
{
    answers_.push_back({window, std::move(answer)});
    return *this;
}

void TModalAnswers::Poll()
{
    QWidget* active = QApplication::activePopupWidget();
    if (active == nullptr)
        active = QApplication::activeModalWidget();
    // A window is answered once, when it becomes the one in front. A progress
    // window asks nothing.
    if (active == nullptr || active == lastActive_ || qobject_cast<TfrmProgress*>(active) != nullptr) {
        stranger_ = nullptr;
        return;
    }
    if (!answers_.empty() && IsWindow(*active, answers_.front().Window)) {
        stranger_ = nullptr;
        Answer(*active);
        return;
    }
    // When a window closes, the one beneath it is in front until the code
    // that waited for the closing window goes on, which may close that one
    // too. Only a window still in front at the next poll, after the event
    // loop has come round, is really there.
    if (active != stranger_) {
        stranger_ = active;
        return;
    }
    stranger_ = nullptr;
    Refuse(*active);
}

void TModalAnswers::Answer(QWidget& window)
{
    lastActive_ = &window;
    // A window kept for later, such as a menu, is answered again each time it comes up.
    window.installEventFilter(&hideWatch_);
    seen_.push_back(Describe(window));
    // Answered from a timer of its own: the answer may open a window of its
    // own, which the poll must be free to see.
    ++running_;
    QTimer::singleShot(0, &window, [this, answer = std::move(answers_.front().Answer), &window] {
        answer(window);
        --running_;
    });
    answers_.pop_front();
}

void TModalAnswers::Refuse(QWidget& window)
{
    seen_.push_back(Describe(window));
    ++unexpected_;
    const TSeenWindow& seen = seen_.back();
    const std::string awaited = answers_.empty() ? "no window" : answers_.front().Window;
    ADD_FAILURE() << "Unexpected window " << seen.ClassName.toStdString() << " \"" << seen.Title.toStdString()
                  << "\": " << seen.Text.toStdString() << " (waiting for " << awaited << ")";
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

void PressOk(QWidget& window)
{
    QAbstractButton* ok = nullptr;
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        ok = box->button(QMessageBox::Ok);
    } else {
        for (auto* button : window.findChildren<QPushButton*>()) {
            if (button->isDefault())
                ok = button;
        }
    }
    ASSERT_NE(ok, nullptr) << window.metaObject()->className();
    QTest::mouseClick(ok, Qt::LeftButton);
}

TModalAnswers::TAnswer PressButton(const QString& text)
{
    return [text](QWidget& window) {
        for (auto* button : window.findChildren<QAbstractButton*>()) {
            if (button->text() == text && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "No button " << text.toStdString() << " in " << window.metaObject()->className();
    };
}

void PressEscape(QWidget& window)
{
    QTest::keyClick(&window, Qt::Key_Escape);
}

} // namespace quillory::testing
