/*
 * Brings up real message boxes and checks their text, icon, title, cursor and sound. A call that
 * shows a box returns only once the box is closed, so each test queues its answers in a
 * TModalAnswers first; its timer finds the box from within the box's own event loop, records it
 * and presses OK. What was recorded is compared after the call. Tests that listen for sounds swap
 * in a beep player that fills a local list, and put the former one back before that list goes.
 */
#include "components/MessageDialogs.h"

#include "platform/qt/Beep.h"
#include "tests/support/TableCase.h"
#include "tests/ui/ModalAnswers.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace quillory {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PressOk;
using testing::TModalAnswers;

struct DialogKind {
    TMsgDlgType Type;
    QMessageBox::Icon Icon;
    const char* Caption;
    static constexpr auto kShownAs = &DialogKind::Caption;
};

class MessageDialogKinds : public ::testing::TestWithParam<DialogKind> {};

TEST_P(MessageDialogKinds, ShowTheTextWithTheIconAndCaptionOfTheirKind)
{
    TModalAnswers answers;
    answers.Then("QMessageBox", PressOk);
    ShowMessageDialog(QStringLiteral("First line.\r\nSecond line."), GetParam().Type);
    // An assertion and not an expectation, because the lines below index the first entry.
    ASSERT_EQ(answers.Seen().size(), 1U);
    EXPECT_EQ(answers.Seen()[0].Text, QStringLiteral("First line.\nSecond line."));
    EXPECT_EQ(answers.Seen()[0].Icon, GetParam().Icon);
    EXPECT_EQ(answers.Seen()[0].Title, QLatin1String(GetParam().Caption));
}

// The caption alone does not tell the kinds apart: mtError and mtCustom both show "Quillory" and
// differ in their icon.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageDialogKinds,
    ::testing::Values(DialogKind{mtWarning, QMessageBox::Warning, "Warning"},
        DialogKind{mtError, QMessageBox::Critical, "Quillory"},
        DialogKind{mtInformation, QMessageBox::Information, "Information"},
        DialogKind{mtConfirmation, QMessageBox::Question, "Confirm"},
        DialogKind{mtCustom, QMessageBox::NoIcon, "Quillory"}));

TEST(MessageDialog, GivesAnErrorTheTitleOfTheErrorBoxOfAFailedHandler)
{
    TModalAnswers answers;
    answers.Then("QMessageBox", PressOk).Then("QMessageBox", PressOk);
    ShowMessageDialog(QStringLiteral("Cannot open the page."), mtError);
    ShowErrorBox(QStringLiteral("Cannot open file x.htm"));
    ASSERT_EQ(answers.Seen().size(), 2U);
    // The boxes are compared with each other and not with fixed values, so the two functions have
    // to change together.
    EXPECT_EQ(answers.Seen()[0].Title, answers.Seen()[1].Title);
    EXPECT_EQ(answers.Seen()[0].Icon, answers.Seen()[1].Icon);
}

TEST(MessageDialog, ShowsThePlainArrowAndPutsThePointerInForceBack)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts as a shape that neither the box nor the test sets, so an answer that never ran cannot
    // pass for the arrow.
    Qt::CursorShape during = Qt::BlankCursor;
    TModalAnswers answers;
    answers.Then("QMessageBox", [&during](QWidget& box) {
        during = QGuiApplication::overrideCursor()->shape();
        PressOk(box);
    });
    ShowMessageDialog(QStringLiteral("Busy"), mtInformation);
    EXPECT_EQ(during, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    // Override cursors form a stack. Taking off the test's own wait cursor must leave it empty,
    // which shows that the box removed just what it had added.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MessageDialog, WarnsWithTheExclamationSoundFirst)
{
    std::vector<TBeepKind> beeps;
    const TBeepPlayer before = SetBeepPlayer([&beeps](TBeepKind kind) { beeps.push_back(kind); });
    std::vector<TBeepKind> heardBeforeBox;
    TModalAnswers answers;
    answers.Then("QMessageBox", [&](QWidget& box) {
        // Copied while the box is open, so a sound played only after it closed would be missing
        // here; the full list below shows that it played just once.
        heardBeforeBox = beeps;
        PressOk(box);
    });
    WarnWithBeep(QStringLiteral("Careful"));
    SetBeepPlayer(before);

    EXPECT_THAT(heardBeforeBox, ElementsAre(kBeepExclamation));
    EXPECT_THAT(beeps, ElementsAre(kBeepExclamation));
    ASSERT_EQ(answers.Seen().size(), 1U);
    EXPECT_EQ(answers.Seen()[0].Icon, QMessageBox::Warning);
    EXPECT_EQ(answers.Seen()[0].Text, QStringLiteral("Careful"));
}

TEST(MessageDialog, PlaysNoSoundForAPlainMessage)
{
    std::vector<TBeepKind> beeps;
    const TBeepPlayer before = SetBeepPlayer([&beeps](TBeepKind kind) { beeps.push_back(kind); });
    TModalAnswers answers;
    answers.Then("QMessageBox", PressOk);
    // Uses the same kind of box that WarnWithBeep shows, so the sound is shown to come from that
    // function and not from the warning kind.
    ShowMessageDialog(QStringLiteral("Quiet"), mtWarning);
    SetBeepPlayer(before);
    EXPECT_THAT(beeps, IsEmpty());
}

} // namespace
} // namespace quillory
