#include "tests/components/Screenshot.h"
#include "tests/ui/ShownWizard.h"
#include "ui/FormAbout.h"
#include "ui/FormDHTML.h"
#include "ui/FormOtherProducts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quillory {
namespace {

const QColor kLightText(235, 235, 235);
const QColor kLightLink(0x8a, 0xb4, 0xf8);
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
    dark.setColor(QPalette::Link, kLightLink);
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

/// The contrast ratio of two colours, from 1 (none) to 21 (black on white).
double Contrast(const QColor& one, const QColor& other)
{
    const auto luminance = [](const QColor& color) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/// The font size in force, as a share of the design's 96 dots per inch, and
/// the scale factor: "font119-x1".
QString FontScale(const QWidget& window)
{
    return QStringLiteral("font%1-x%2").arg(window.logicalDpiY() * 100 / 96).arg(window.devicePixelRatioF());
}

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

TEST_F(WizardLook, ScreenshotsShowTheLinksInTheDesignsBlueOnALightDesktopAndReadablyOnADarkOne)
{
    for (const bool darkDesktop : {false, true}) {
        const TDesktopPalette desktop(darkDesktop ? DarkPalette() : QApplication::palette());
        ShowWizard();
        TfrmAbout about(window_.get());
        TfrmOtherProducts other(window_.get());
        for (QDialog* window : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&other)}) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            const auto* link =
                window->findChild<QLabel*>(QLatin1String(window == &about ? "webHomePage" : "webProduct"));
            ASSERT_NE(link, nullptr);
            const QColor drawn = link->palette().color(QPalette::WindowText);
            EXPECT_EQ(drawn, darkDesktop ? kLightLink : QColor(Qt::blue));
            EXPECT_GE(Contrast(drawn, link->palette().color(QPalette::Window)), 4.5);
            testing::SaveScreenshot(*window,
                QStringLiteral("%1-%2-%3")
                    .arg(QLatin1String(window == &about ? "about" : "other-products"),
                        QLatin1String(darkDesktop ? "dark" : "light"), FontScale(*window)));
            window->hide();
        }
    }
}

/// ctest runs it once more with a font a fifth larger than the design's.
TEST_F(WizardLook, ScreenshotsOfTheEffectsPagesShowEveryTabCaptionWhole)
{
    for (const bool darkDesktop : {false, true}) {
        const TDesktopPalette desktop(darkDesktop ? DarkPalette() : QApplication::palette());
        ShowWizard();
        TEffectSettings settings;
        TfrmDHTML dialog(settings, window_.get());
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto& pages = *dialog.findChild<QTabWidget*>(QStringLiteral("pgTabs"));
        const QTabBar& tabs = *pages.tabBar();
        if (dialog.logicalDpiY() == 96) {
            EXPECT_EQ(dialog.size(), QSize(385, 178)) << "the design's size at the design's font";
        }
        EXPECT_TRUE(dialog.rect().contains(pages.geometry()));
        EXPECT_LE(tabs.geometry().right(), pages.width() - 1);
        const int margins = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
        for (int tab = 0; tab < tabs.count(); ++tab) {
            const int text = tabs.fontMetrics().horizontalAdvance(tabs.tabText(tab));
            EXPECT_GE(tabs.tabRect(tab).width(), text + margins) << tabs.tabText(tab).toStdString();
            EXPECT_TRUE(tabs.rect().contains(tabs.tabRect(tab))) << tabs.tabText(tab).toStdString();
        }
        for (const char* button : {"btnOK", "btnCancel"}) {
            const QRect place = dialog.findChild<QPushButton*>(QLatin1String(button))->geometry();
            EXPECT_TRUE(dialog.rect().contains(place)) << button;
            EXPECT_FALSE(place.intersects(pages.geometry())) << button;
        }
        for (int page = 0; page < pages.count(); ++page) {
            pages.setCurrentIndex(page);
            testing::SaveScreenshot(dialog,
                QStringLiteral("effects-page%1-%2-%3")
                    .arg(page + 1)
                    .arg(QLatin1String(darkDesktop ? "dark" : "light"), FontScale(dialog)));
        }
    }
}

} // namespace
} // namespace quillory
