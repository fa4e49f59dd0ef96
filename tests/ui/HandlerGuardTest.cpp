/*
 * These tests drive real Qt widgets with simulated clicks and check that a failure thrown in a
 * handler ends as one error box per failure while the window lives on. Each test queues its
 * answers in TModalAnswers before the action that opens the boxes, then reads back what was seen.
 * Two local widgets throw EFileError from different places: one from a handler connected through
 * Guarded, the other from an overridden event handler. The registry test instead makes storing
 * fail and follows the message through its repeat.
 */
#include "components/HandlerGuard.h"
#include "components/MessageBoxOnce.h"
#include "platform/files/FileError.h"
#include "tests/support/TempHive.h"
#include "tests/ui/ModalAnswers.h"

#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillory {
namespace {

using testing::PressEscape;
using testing::PressOk;
using testing::TModalAnswers;
using testing::TSeenWindow;

constexpr const char* kFailure = "Cannot open file /nowhere/page.htm";

/// Whether @p seen is the program's error box telling @p text.
void ExpectErrorBox(const TSeenWindow& seen, const QString& text)
{
    // EXPECT rather than ASSERT, so one run reports every property that differs.
    EXPECT_EQ(seen.ClassName, QStringLiteral("QMessageBox"));
    EXPECT_EQ(seen.Text, text);
    EXPECT_EQ(seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(seen.Title, QStringLiteral("Quillory"));
}

/// A window whose one handler does part of its work and then fails, as a
/// handler does when a file cannot be read.
class TFailingWindow : public QDialog {
public:
    TFailingWindow() : btnGo(new QPushButton(QStringLiteral("Go"), this))
    {
        // Guarded wraps the member function because Qt does not support exceptions that leave a
        // slot through the signal that called it.
        connect(btnGo, &QPushButton::clicked, this, Guarded(this, &TFailingWindow::btnGoClick));
    }

    QPushButton* const btnGo;
    int workDone = 0;

private:
    void btnGoClick()
    {
        // Counted before the throw, so two clicks give 2 even though both calls fail.
        ++workDone;
        throw EFileError(kFailure);
    }
};

TEST(WindowHandlers, AFailureShowsTheErrorBoxKeepsTheWorkDoneAndTheWindowStaysForTheNextClick)
{
    TFailingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    TModalAnswers answers;
    answers.Then("QMessageBox", PressOk).Then("QMessageBox", PressOk);
    QTest::mouseClick(window.btnGo, Qt::LeftButton);
    QTest::mouseClick(window.btnGo, Qt::LeftButton);

    EXPECT_EQ(window.workDone, 2);
    // Checked before the loop, which would pass without testing anything if no box had been seen.
    ASSERT_EQ(answers.Seen().size(), 2U);
    for (const TSeenWindow& seen : answers.Seen())
        ExpectErrorBox(seen, QString::fromLatin1(kFailure));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.btnGo->isDown());
}

TEST(WindowHandlers, SilencingThatTheRegistryRefusesShowsTheErrorBoxAndTheMessageStaysUp)
{
    testing::TempHive hive;
    // A file where the hive's folder belongs: nothing can be stored.
    hive.Config().Write("quillory", "not a folder");

    // The answers follow the expected order: tick and confirm, acknowledge the failed store, then
    // dismiss the returning message with Escape.
    TModalAnswers answers;
    answers
        .Then("TMsgBoxOnce",
            [](QWidget& box) {
                // The box is found by its object name; findChild returns null if that name
                // changes.
                QTest::mouseClick(box.findChild<QCheckBox*>(QStringLiteral("cbNeedToShow")), Qt::LeftButton);
                PressOk(box);
            })
        .Then("QMessageBox", PressOk)
        .Then("TMsgBoxOnce", PressEscape);
    ShowMessageOnce(QStringLiteral("Warning: You have selected the ROOT directory."), QStringLiteral("Lumivex\\Open"));

    // ASSERT stops the test here, before indexes 0 to 2 could read past a shorter list.
    ASSERT_EQ(answers.Seen().size(), 3U);
    // The class name seen carries its namespace, unlike the name given to Then.
    EXPECT_EQ(answers.Seen()[0].ClassName, QStringLiteral("quillory::TMsgBoxOnce"));
    ExpectErrorBox(answers.Seen()[1], QStringLiteral("Cannot store registry value \"Lumivex\\Open\""));
    EXPECT_EQ(answers.Seen()[2].ClassName, QStringLiteral("quillory::TMsgBoxOnce")) << "the message stays up";
    EXPECT_EQ(answers.Waiting(), 0U);
}

/// A widget whose own event handler fails: no signal is involved, so only
/// the application object can catch it.
class TFailingArea : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        ++presses;
        throw EFileError(kFailure);
    }
};

TEST(ApplicationErrorBox, ShowsAFailureThatAnEventHandlerLetsPassAndTheWindowGoesOn)
{
    TFailingArea window;
    window.resize(100, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    TModalAnswers answers;
    answers.Then("QMessageBox", PressOk).Then("QMessageBox", PressOk);
    // With no position given, QTest clicks the centre of the widget.
    QTest::mouseClick(&window, Qt::LeftButton);
    QTest::mouseClick(&window, Qt::LeftButton);

    EXPECT_EQ(window.presses, 2);
    ASSERT_EQ(answers.Seen().size(), 2U);
    for (const TSeenWindow& seen : answers.Seen())
        ExpectErrorBox(seen, QString::fromLatin1(kFailure));
    EXPECT_TRUE(window.isVisible());
}

} // namespace
} // namespace quillory
