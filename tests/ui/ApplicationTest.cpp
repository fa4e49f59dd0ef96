/*
 * Clicks a button whose handler throws and checks that each exception ends up in one critical
 * message box with the exception's own text, after which the window is still there and usable.
 */
#include "tests/ui/ModalAnswers.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quillory {
namespace {

using testing::PressOk;
using testing::TModalAnswers;

TEST(ApplicationErrorBox, ShowsAFailureThatAHandlerLetsPassOnceAndTheWindowGoesOn)
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        throw std::runtime_error("Cannot open file /nowhere/page.htm");
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    TModalAnswers answers;
    // Both answers are queued beforehand, since a click comes back only after its message box has
    // closed.
    answers.Then("QMessageBox", PressOk).Then("QMessageBox", PressOk);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(answers.Seen().size(), 2U);
    for (const auto& seen : answers.Seen()) {
        EXPECT_EQ(seen.ClassName, QStringLiteral("QMessageBox"));
        EXPECT_EQ(seen.Text, QStringLiteral("Cannot open file /nowhere/page.htm"));
        EXPECT_EQ(seen.Icon, QMessageBox::Critical);
        EXPECT_EQ(seen.Title, QStringLiteral("Quillory"));
    }
    EXPECT_TRUE(window.isVisible());
    // The exception cuts the click short, and the button must not stay pressed because of it.
    EXPECT_FALSE(button->isDown());
}

} // namespace
} // namespace quillory
