/*
 * Checks how the windows look on light and dark desktops and at different fonts and scales, by
 * reading pixels, palettes and geometry, and saves screenshots under names that tell the variants
 * apart. A test that covers both desktops puts a palette in force first and then makes its
 * windows, since they are to take their colours from it. ExpectEveryTextWhole measures only
 * controls that are not hidden, so a test brings each state or page to the front before calling
 * it. Points and sizes are in logical pixels until PixelOf turns them into pixels of the picture.
 */
#include "components/DesignScale.h"
#include "tests/components/Screenshot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempHive.h"
#include "tests/ui/ModalAnswers.h"
#include "tests/ui/ShownWizard.h"
#include "ui/FormAbout.h"
#include "ui/FormDHTML.h"
#include "ui/FormOtherProducts.h"

#include <QApplication>
#include <QCheckBox>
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
    // The two colours are those of buttons and of the window, in that order; Qt derives the other
    // roles from them. The text roles are then set by hand.
    QPalette dark(QColor(60, 60, 60), QColor(37, 37, 38));
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Both groups get the same colour, so a pixel check does not depend on whether the window
        // is active.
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
    // The palette in force is copied before the body replaces it. An object of this class must be
    // declared before the windows it is meant for.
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
    // Relative luminance: each channel is freed of its gamma curve and weighted by how bright the
    // eye finds it, giving 0 for black and 1 for white.
    const auto luminance = [](const QColor& color) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    // The lighter colour goes on top, so the order of the arguments does not matter. Pure blue has
    // luminance 0.0722, which on white gives 1.05 / 0.1222, about 8.6.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

/// The font size in force, as a share of the design's 96 dots per inch, and
/// the scale factor: "font119-x1".
QString FontScale(const QWidget& window)
{
    // The division drops the fraction: 115 dots per inch give 11500 / 96, shown as 119.
    return QStringLiteral("font%1-x%2").arg(window.logicalDpiY() * 100 / 96).arg(window.devicePixelRatioF());
}

/// Expects every text that @p window shows to show whole: no label, check
/// box or push button narrower or lower than its text. @p shown names the
/// window in failures.
void ExpectEveryTextWhole(const QWidget& window, const QString& shown)
{
    const auto where = [&shown](const QWidget& control) {
        return (shown + QLatin1Char(' ') + control.objectName()).toStdString();
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // isVisibleTo asks whether the control would show if the window did, so controls on a tab
        // page that is not in front are passed over.
        if (!label->isVisibleTo(&window) || label->text().isEmpty())
            continue;
        // Wrapped text always finds a width by breaking lines, so what counts is whether the
        // height it needs at the present width is there.
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << where(*label);
            continue;
        }
        // The contents rectangle leaves out the frame and margins, where no text is drawn.
        const QRect room = label->contentsRect();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), room.width()) << where(*label);
        EXPECT_LE(label->fontMetrics().height(), room.height()) << where(*label);
    }
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (box->isVisibleTo(&window)) {
            // The size hint is used because it also counts the tick box and the gap beside the
            // text.
            EXPECT_LE(box->sizeHint().width(), box->width()) << where(*box);
        }
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty())
            continue;
        const int margins = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        // The 4 is the gap between icon and text; a button without an icon needs neither.
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // The ampersand marks the mnemonic and is not drawn, so it must not be measured.
        const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
        EXPECT_LE(text + icon + margins, button->width()) << where(*button);
        EXPECT_LE(button->fontMetrics().height(), button->height()) << where(*button);
    }
}

/// The colour of @p picture at the point @p at of its own coordinates.
QColor PixelOf(const QPixmap& picture, QPointF at)
{
    // On a picture of ratio 2 the point (16, 24) is read at pixel (32, 48), so the same constants
    // serve at every scale.
    return picture.toImage().pixelColor((at * picture.devicePixelRatio()).toPoint());
}

using WizardLook = testing::ShownWizard;

TEST_F(WizardLook, DrawsTheStepDigitsInTheTextColourOfADarkDesktopAndKeepsTheArcRed)
{
    ShowWizard();
    EXPECT_EQ(PixelOf(Child("imgNo20").grab(), kFootOfTwo), window_->palette().color(QPalette::WindowText));

    // The palette changes on a wizard that is already showing, so the digits have to be drawn anew
    // and not just once at the start.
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
        // The design's place is first scaled to the text size in force, as the real lines are.
        const QRect place = ScaledToTextSize(step.Place, *window_);
        const QRect caption = Child(step.Caption).geometry();
        const QRect line = Child(step.Line).geometry();
        // QRect::right() is the last column inside the rectangle, so + 5 leaves four columns free.
        // With Bevel1 at 280, a caption ending at 270 leaves the line in place, while one ending
        // at 290 moves its start to 295.
        EXPECT_EQ(line.left(), std::max(place.left(), caption.right() + 5)) << step.Line;
        // Only the left end gives way, so a longer caption shortens the line. In design units all
        // three lines end at 352, for example 280 + 73 - 1.
        EXPECT_EQ(line.right(), place.right()) << step.Line;
        EXPECT_EQ(line.top(), place.top()) << step.Line;
        EXPECT_EQ(line.height(), place.height()) << step.Line;
    }
}

/// Runs at the screen's own scale; ctest runs it once more at scale factor 2.
TEST_F(WizardLook, ScreenshotsAreSharpAtTheScreensScaleOnALightAndADarkDesktop)
{
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    for (const bool darkDesktop : {false, true}) {
        // On the light pass this sets the palette already in force. The dark one is taken back at
        // the end of its pass.
        const TDesktopPalette desktop(darkDesktop ? DarkPalette() : QApplication::palette());
        // Each pass makes a new wizard under the palette just set, and the former one is destroyed
        // when window_ is assigned.
        ShowWizard();
        ASSERT_EQ(window_->devicePixelRatioF(), scale);
        const QPixmap shown = window_->grab();
        EXPECT_EQ(shown.size(), window_->size() * scale);
        EXPECT_EQ(Child<QLabel>("imgNo20").pixmap().devicePixelRatio(), scale) << "drawn for the screen, not scaled up";
        // The point belongs to the digit's picture, so the label's place in the window is added
        // before looking it up in the grab of the whole window.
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
            // 4.5 is the least contrast that the WCAG accessibility guidelines ask for text of
            // normal size at level AA.
            EXPECT_GE(Contrast(drawn, link->palette().color(QPalette::Window)), 4.5);
            const QString name = QStringLiteral("%1-%2-%3")
                                     .arg(QLatin1String(window == &about ? "about" : "other-products"),
                                         QLatin1String(darkDesktop ? "dark" : "light"), FontScale(*window));
            // Called while the window is shown, when its layout has given the controls their final
            // sizes.
            ExpectEveryTextWhole(*window, name);
            testing::SaveScreenshot(*window, name);
            window->hide();
        }
    }
}

/// ctest runs it once more with a font a fifth larger than the design's.
TEST_F(WizardLook, ScreenshotsOfTheWizardWithItsLongestTipsShowEveryTextWhole)
{
    const testing::TempHive hive;
    const testing::TempFolder sites;
    sites.Write("source/index.htm", "<html><body><h1>Welcome</h1></body></html>");
    // Made before any click, so that its timer is already running when the effects dialog blocks
    // the click on btnSettings.
    testing::TModalAnswers answers;
    ShowWizard();
    const auto click = [this](const char* button) {
        QTest::mouseClick(&Child(button), Qt::LeftButton, {}, QPoint(10, 10));
    };
    const auto shoot = [this](const char* tip) {
        const QString name = QStringLiteral("wizard-tip-%1-%2").arg(QLatin1String(tip), FontScale(*window_));
        ExpectEveryTextWhole(*window_, name);
        testing::SaveScreenshot(*window_, name);
    };
    // The folder is set before the click, because the click's handler asks for it before the click
    // returns.
    folders_.Choose(sites / "source");
    click("btnOpenFile");
    shoot("settings");
    // The answer presses the dialog's default button; without it the dialog would count as
    // unexpected and be rejected.
    answers.Then("TfrmDHTML", testing::PressOk);
    click("btnSettings");
    folders_.Choose(sites / "a folder for the converted pages/with a rather long name");
    click("btnSaveLocation");
    // Stops here if the conversion did not finish, since the screenshot would then show some other
    // tip under the name "complete".
    ASSERT_TRUE(Child<QLabel>("lblHelpTip").text().startsWith(QStringLiteral("Conversion Complete!")));
    shoot("complete");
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
        // The fixed size holds only at 96 dots per inch; with a larger font the dialog may grow,
        // and just the relations below are checked.
        if (dialog.logicalDpiY() == 96) {
            EXPECT_EQ(dialog.size(), QSize(385, 178)) << "the design's size at the design's font";
        }
        EXPECT_TRUE(dialog.rect().contains(pages.geometry()));
        // right() is the last column covered, so the limit is the width less one.
        EXPECT_LE(tabs.geometry().right(), pages.width() - 1);
        const int margins = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
        for (int tab = 0; tab < tabs.count(); ++tab) {
            const int text = tabs.fontMetrics().horizontalAdvance(tabs.tabText(tab));
            // The style's own space around a caption is added to the text, so a tab just as wide
            // as its letters fails.
            EXPECT_GE(tabs.tabRect(tab).width(), text + margins) << tabs.tabText(tab).toStdString();
            // A tab that the bar has to scroll to would be wide enough yet lie outside the bar.
            EXPECT_TRUE(tabs.rect().contains(tabs.tabRect(tab))) << tabs.tabText(tab).toStdString();
        }
        for (const char* button : {"btnOK", "btnCancel"}) {
            const QRect place = dialog.findChild<QPushButton*>(QLatin1String(button))->geometry();
            EXPECT_TRUE(dialog.rect().contains(place)) << button;
            // Pages that grow with the font must not slide over the buttons.
            EXPECT_FALSE(place.intersects(pages.geometry())) << button;
        }
        for (int page = 0; page < pages.count(); ++page) {
            // Each page is brought to the front first, because the text check skips controls on
            // hidden pages. The names count from 1, as in "effects-page1-light-font100-x1".
            pages.setCurrentIndex(page);
            const QString name = QStringLiteral("effects-page%1-%2-%3")
                                     .arg(page + 1)
                                     .arg(QLatin1String(darkDesktop ? "dark" : "light"), FontScale(dialog));
            ExpectEveryTextWhole(dialog, name);
            testing::SaveScreenshot(dialog, name);
        }
    }
}

} // namespace
} // namespace quillory
