#include "tests/components/Screenshot.h"
#include "tests/ui/ShownWizard.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace quillory {
namespace {

const QColor kLightText(235, 235, 235);
const QColor kArcRed(0xd0, 0x10, 0x10);
// Points that the strokes cover wholly: the foot of the digit 2, the top of
// the arc of a step's frame F1.
const QPointF kFootOfTwo(16, 24);
const QPointF kTopOfArc(16, 2);

/// A dark desktop: light text on dark grey, greyed where disabled.
QPalette DarkPalette()
{
    QPalette dark(QColor(60, 60, 60), QColor(37, 37, 38));
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            dark.setColor(group, text, kLightText);
        dark.setColor(QPalette::Disabled, text, QColor(120, 120, 120));
    }
    return dark;
}

/// Puts @p palette in force for the windows made while it lives, as a dark
/// desktop theme does.
class TDesktopPalette {
public:
    explicit TDesktopPalette(const QPalette& palette) : saved_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~TDesktopPalette() { QApplication::setPalette(saved_); }
    TDesktopPalette(const TDesktopPalette&) = delete;
    TDesktopPalette& operator=(const TDesktopPalette&) = delete;

private:
    QPalette saved_;
};

/// The colour of @p picture at the point @p at of its own coordinates.
QColor PixelOf(const QPixmap& picture, QPointF at)
{
    return picture.toImage().pixelColor((at * picture.devicePixelRatio()).toPoint());
}

using WizardLook = testing::ShownWizard;

TEST_F(WizardLook, DrawsTheStepDigitsInTheTextColourOfADarkDesktopAndKeepsTheArcRed)
{
    ShowWizard();
    EXPECT_EQ(PixelOf(Child("imgNo20").grab(), kFootOfTwo), window_->palette().color(QPalette::WindowText));

    window_->setPalette(DarkPalette());
    EXPECT_EQ(PixelOf(Child("imgNo20").grab(), kFootOfTwo), kLightText);
    EXPECT_EQ(PixelOf(Child<QLabel>("imgNo22").pixmap(), kFootOfTwo), kLightText);
    EXPECT_EQ(PixelOf(Child<QLabel>("imgNo21").pixmap(), kTopOfArc), kArcRed);
}

TEST_F(WizardLook, KeepsAGapOfFourPixelsBeforeEachCaptionsLine)
{
    ShowWizard();
    struct Step {
        const char* Caption;
        const char* Line;
        QRect Place;
    };
    // Where the layout puts each line; it gives way only to a longer caption.
    for (const Step& step : {Step{"Label4", "Bevel1", {280, 64, 73, 10}}, Step{"Label5", "Bevel2", {240, 136, 113, 10}},
             Step{"Label6", "Bevel3", {256, 216, 97, 10}}}) {
        const QRect caption = Child(step.Caption).geometry();
        const QRect line = Child(step.Line).geometry();
        EXPECT_EQ(line.left(), std::max(step.Place.left(), caption.right() + 5)) << step.Line;
        EXPECT_EQ(line.right(), step.Place.right()) << step.Line;
        EXPECT_EQ(line.top(), step.Place.top()) << step.Line;
        EXPECT_EQ(line.height(), step.Place.height()) << step.Line;
    }
}

/// Runs at the screen's own scale; ctest runs it once more at scale factor 2.
TEST_F(WizardLook, ScreenshotsAreSharpAtTheScreensScaleOnALightAndADarkDesktop)
{
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    for (const bool darkDesktop : {false, true}) {
        const TDesktopPalette desktop(darkDesktop ? DarkPalette() : QApplication::palette());
        ShowWizard();
        ASSERT_EQ(window_->devicePixelRatioF(), scale);
        const QPixmap shown = window_->grab();
        EXPECT_EQ(shown.size(), window_->size() * scale);
        EXPECT_EQ(Child<QLabel>("imgNo20").pixmap().devicePixelRatio(), scale) << "drawn for the screen, not scaled up";
        const QPointF foot = Child("imgNo20").mapTo(window_.get(), QPoint()) + kFootOfTwo;
        EXPECT_EQ(PixelOf(shown, foot), QApplication::palette().color(QPalette::WindowText));
        testing::SaveScreenshot(
            *window_, QStringLiteral("wizard-%1-x%2").arg(darkDesktop ? "dark" : "light").arg(scale));
    }
}

} // namespace
} // namespace quillory
