/*
 * Checks a label that acts as a link: its look, the presses and keys that open its target, and how
 * a failure is reported. The fixture swaps the shell opener for one that records the target and
 * returns a result the test can set, so no browser starts. Input goes to a label already on
 * screen, and the tests then read the opened and failed lists. The opener is set outside the
 * label, so it must be put back after each test.
 */
#include "components/WebLinkLabel.h"
#include "platform/qt/ShellOpen.h"
#include "tests/components/Screenshot.h"

#include <QTest>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WebLinkLabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The opener looks at opens on each call, so a test can switch to failure halfway through.
        previous_ = SetShellOpener([this](const QString& target, const TOpenFailed&) {
            opened.push_back(target.toStdString());
            return opens;
        });
        QObject::connect(&label, &TWebLinkLabel::openFailed,
            [this](const QString& target) { failed.push_back(target.toStdString()); });
        label.setText(QStringLiteral("Tamberlow On The Internet"));
        label.SetLinkTo(QStringLiteral("https://www.tamberlow.example/"));
        // The label has to cover the point (5, 5) and be on screen before input is sent. If it is
        // not exposed in time, the fatal assertion skips the test body.
        label.adjustSize();
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    }

    void TearDown() override { SetShellOpener(previous_); }

    const QPoint inside{5, 5};
    TWebLinkLabel label;
    std::vector<std::string> opened;
    std::vector<std::string> failed;
    /// Whether the desktop manages to open the target.
    bool opens = true;

private:
    TShellOpener previous_;
};

TEST_F(WebLinkLabelTest, LooksLikeALink)
{
    EXPECT_TRUE(label.font().underline());
    EXPECT_FALSE(label.font().bold());
    EXPECT_EQ(label.LinkColor(), QColor(Qt::blue));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(WebLinkLabelTest, OpensTheLinkWhenTheLeftButtonGoesDown)
{
    // Press and release are sent separately to pin the opening to the press.
    QTest::mousePress(&label, Qt::LeftButton, {}, inside);
    EXPECT_THAT(opened, ElementsAre("https://www.tamberlow.example/"));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, inside);
    EXPECT_THAT(opened, ElementsAre("https://www.tamberlow.example/")) << "the release opens nothing more";
}

TEST_F(WebLinkLabelTest, RightAndMiddlePressesOpenNothing)
{
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&label, button, {}, inside);
        QTest::mouseRelease(&label, button, {}, inside);
    }
    EXPECT_THAT(opened, IsEmpty());
}

TEST_F(WebLinkLabelTest, OpensWhatLinkToSaysAtThePress)
{
    label.SetLinkTo(QStringLiteral("index.htm"));
    QTest::mouseClick(&label, Qt::LeftButton, {}, inside);
    // An empty target is still handed to the opener, which gives the second entry, "".
    label.SetLinkTo(QString());
    QTest::mouseClick(&label, Qt::LeftButton, {}, inside);
    EXPECT_THAT(opened, ElementsAre("index.htm", ""));
}

TEST_F(WebLinkLabelTest, TellsOnlyWhenTheDesktopCouldNotOpenTheTarget)
{
    QTest::mouseClick(&label, Qt::LeftButton, {}, inside);
    EXPECT_THAT(failed, IsEmpty());
    opens = false;
    QTest::mouseClick(&label, Qt::LeftButton, {}, inside);
    EXPECT_THAT(failed, ElementsAre("https://www.tamberlow.example/"));
}

TEST_F(WebLinkLabelTest, LinkColourRepaintsTheText)
{
    label.SetLinkColor(Qt::red);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    // Looks at drawn pixels, since the palette entry alone does not prove that the text uses it.
    // Blended glyph edges do not match exactly, so a single fully red pixel is enough and ends
    // both loops.
    const QImage face = label.grab().toImage();
    bool redInk = false;
    for (int y = 0; y < face.height() && !redInk; ++y)
        for (int x = 0; x < face.width() && !redInk; ++x)
            redInk = face.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(redInk);
}

TEST_F(WebLinkLabelTest, SpaceOrReturnOpensTheLinkThatHasTheFocus)
{
    EXPECT_TRUE(label.focusPolicy() & Qt::TabFocus);
    // Four keys but three openings: A shows that an ordinary key does nothing.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A})
        QTest::keyClick(&label, key);
    EXPECT_THAT(opened,
        ElementsAre(
            "https://www.tamberlow.example/", "https://www.tamberlow.example/", "https://www.tamberlow.example/"));
}

TEST_F(WebLinkLabelTest, TakesThePalettesLinkColourOnADarkPaletteAndItsOwnOnALightOne)
{
    const QColor lightLink(0x8a, 0xb4, 0xf8);
    // The two colours are the button and the window; Qt derives the other roles from them, so Text
    // and Link are then set explicitly.
    QPalette dark(QColor(60, 60, 60), QColor(37, 37, 38));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Link, lightLink);
    // Copied before the dark palette goes in, so that the label's first look can be restored
    // below.
    const QPalette light = label.palette();
    label.setPalette(dark);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), lightLink);
    label.setPalette(light);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(label.LinkColor(), QColor(Qt::blue));
}

TEST_F(WebLinkLabelTest, TwoLabelsBothShowTheHand)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // The window owns both labels, so nothing is deleted by hand. Two instances show that giving
    // the hand to one does not take it from the other.
    auto* first = new TWebLinkLabel(&window);
    auto* second = new TWebLinkLabel(&window);
    column->addWidget(first);
    column->addWidget(second);
    EXPECT_EQ(first->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(second->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(WebLinkLabelTest, ScreenshotOfTheLink)
{
    testing::SaveScreenshot(label, QStringLiteral("WebLinkLabel"));
}

} // namespace
} // namespace quillory
