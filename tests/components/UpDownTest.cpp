/*
 * Exercises a spinner that mirrors its position into a bound edit box. The tests move the position
 * by arrow button, key or call and read the result back from the box or the spinner. They settle
 * what happens at the ends of the range, with and without wrapping, and when the box is destroyed
 * before the spinner.
 */
#include "components/UpDown.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quillory {
namespace {

// The edit box is declared first and so destroyed last, after the spinner that refers to it.
struct BoundUpDown {
    QLineEdit edit;
    TUpDown upDown;

    BoundUpDown(int minimum, int maximum, int position)
    {
        // The range goes in before the position, which is clamped to it; binding comes last and
        // writes the final position into the box.
        upDown.setMinimum(minimum);
        upDown.setMaximum(maximum);
        upDown.setPosition(position);
        upDown.setBuddy(&edit);
    }
};

QToolButton& Arrow(TUpDown& upDown, Qt::ArrowType arrow)
{
    for (QToolButton* button : upDown.findChildren<QToolButton*>()) {
        if (button->arrowType() == arrow) {
            return *button;
        }
    }
    throw std::logic_error("no such arrow");
}

TEST(UpDown, BindingWritesThePositionIntoTheEditBox)
{
    BoundUpDown pair(0, 60, 3);
    EXPECT_EQ(pair.edit.text(), QStringLiteral("3"));
}

TEST(UpDown, ArrowButtonsStepByTheStepSize)
{
    BoundUpDown pair(0, 60, 3);
    pair.upDown.setSingleStep(5);
    pair.upDown.resize(11, 21);
    QTest::mouseClick(&Arrow(pair.upDown, Qt::UpArrow), Qt::LeftButton);
    EXPECT_EQ(pair.edit.text(), QStringLiteral("8"));
    QTest::mouseClick(&Arrow(pair.upDown, Qt::DownArrow), Qt::LeftButton);
    QTest::mouseClick(&Arrow(pair.upDown, Qt::DownArrow), Qt::LeftButton);
    // The first step down gives 8 - 5 = 3; the second would give -2 and is held at 0.
    EXPECT_EQ(pair.edit.text(), QStringLiteral("0"));
}

TEST(UpDown, UpAndDownKeysInTheEditBoxStepAndOtherKeysReachTheBox)
{
    BoundUpDown pair(0, 60, 3);
    QTest::keyClick(&pair.edit, Qt::Key_Up);
    QTest::keyClick(&pair.edit, Qt::Key_Up);
    QTest::keyClick(&pair.edit, Qt::Key_Down);
    // From 3 the keys lead to 4, 5 and back to 4.
    EXPECT_EQ(pair.upDown.position(), 4);
    QTest::keyClicks(&pair.edit, "x");
    EXPECT_EQ(pair.edit.text(), QStringLiteral("4x"));
}

TEST(UpDown, WithoutWrappingTheEndsHold)
{
    BoundUpDown pair(0, 60, 59);
    pair.upDown.stepBy(1);
    pair.upDown.stepBy(1);
    EXPECT_EQ(pair.edit.text(), QStringLiteral("60"));
    pair.upDown.setPosition(1);
    pair.upDown.stepBy(-3);
    EXPECT_EQ(pair.edit.text(), QStringLiteral("0"));
}

TEST(UpDown, WithWrappingAStepPastAnEndLandsOnTheOther)
{
    BoundUpDown pair(0, 60, 60);
    pair.upDown.setWrapping(true);
    pair.upDown.stepBy(1);
    EXPECT_EQ(pair.upDown.position(), 0);
    pair.upDown.stepBy(-1);
    EXPECT_EQ(pair.upDown.position(), 60);
}

TEST(UpDown, PositionFromCodeIsHeldWithinTheRange)
{
    BoundUpDown pair(0, 60, 3);
    pair.upDown.setPosition(75);
    EXPECT_EQ(pair.edit.text(), QStringLiteral("60"));
    // Lowering the maximum pulls the position down from 60 to 10 and rewrites the box without a
    // further call.
    pair.upDown.setMaximum(10);
    EXPECT_EQ(pair.edit.text(), QStringLiteral("10"));
}

TEST(UpDown, ABuddyDestroyedFirstUnbindsItself)
{
    TUpDown upDown;
    {
        QLineEdit edit;
        upDown.setBuddy(&edit);
    }
    EXPECT_EQ(upDown.buddy(), nullptr);
    // The box no longer exists here; a spinner still holding its pointer would write into a dead
    // object.
    upDown.setPosition(7);
    upDown.stepBy(1);
    EXPECT_EQ(upDown.position(), 8);
}

TEST(UpDown, DisabledSpinnerLeavesTheKeysToTheBox)
{
    BoundUpDown pair(0, 60, 3);
    pair.upDown.setEnabled(false);
    QTest::keyClick(&pair.edit, Qt::Key_Up);
    EXPECT_EQ(pair.upDown.position(), 3);
}

} // namespace
} // namespace quillory
