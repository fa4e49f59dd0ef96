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

TModalAnswers& TModalAnswers::Then(TAnswer answer)
{
    answers_.push_back(std::move(answer));
    return *this;
}

void TModalAnswers::Poll()
{
    QWidget* active = QApplication::activePopupWidget();
    if (active == nullptr)
        active = QApplication::activeModalWidget();
    // A window is answered once, when it becomes the one in front. A progress
    // window asks nothing.
    if (active == nullptr || active == lastActive_ || qobject_cast<TfrmProgress*>(active) != nullptr)
        return;
    lastActive_ = active;
    // A window kept for later, such as a menu, is answered again each time it comes up.
    active->installEventFilter(&hideWatch_);
    seen_.push_back(Describe(*active));
    if (answers_.empty()) {
        ++unexpected_;
        ADD_FAILURE() << "Unexpected window " << seen_.back().ClassName.toStdString() << " \""
                      << seen_.back().Title.toStdString() << "\": " << seen_.back().Text.toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(active))
            dialog->reject();
        else
            active->close();
        return;
    }
    // Answered from a timer of its own: the answer may open a window of its
    // own, which the poll must be free to see.
    ++running_;
    QTimer::singleShot(0, active, [this, answer = std::move(answers_.front()), active] {
        answer(*active);
        --running_;
    });
    answers_.pop_front();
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
