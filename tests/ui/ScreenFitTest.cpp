// The windows on screens other than the design's. ctest runs these once more
// on a 1024 x 768 screen at scale factor 2 and on a large screen.
#include "tests/ui/ShownWizard.h"
#include "ui/FolderDialog.h"
#include "ui/FormAbout.h"
#include "ui/FormDHTML.h"

#include <QDir>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace quillory {
namespace {

/// Where the effects dialog opens by design, on the screen.
const QPoint kDesignPosition(254, 116);

class ScreenFit : public testing::ShownWizard {
protected:
    QRect Available() const { return window_->screen()->availableGeometry(); }

    static void Show(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(ScreenFit, EveryWindowFitsTheScreenFrameAndAll)
{
    ShowWizard();
    EXPECT_TRUE(Available().contains(window_->frameGeometry())) << "wizard";
    TFolderDialog folders(window_.get(), QDir::tempPath(), {}, 1);
    TfrmDHTML effects(settings_, window_.get());
    TfrmAbout about(window_.get());
    for (QWidget* window :
        {static_cast<QWidget*>(&folders), static_cast<QWidget*>(&effects), static_cast<QWidget*>(&about)}) {
        Show(*window);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(Available().contains(frame)) << window->metaObject()->className() << " at " << frame.x() << ","
                                                 << frame.y() << " " << frame.width() << "x" << frame.height();
        window->hide();
    }
}

TEST_F(ScreenFit, TheEffectsDialogOpensAtItsDesignPlaceWhereThatMeetsTheWizard)
{
    ShowWizard();
    window_->move(kDesignPosition + QPoint(100, 60));
    TfrmDHTML effects(settings_, window_.get());
    Show(effects);
    // Pulled in only as far as a small screen needs.
    QRect expected(kDesignPosition, effects.frameGeometry().size());
    expected.moveRight(std::min(expected.right(), Available().right()));
    expected.moveBottom(std::min(expected.bottom(), Available().bottom()));
    EXPECT_EQ(effects.frameGeometry(), expected);
}

TEST_F(ScreenFit, TheEffectsDialogOpensCentredOnTheWizardElsewhereOnALargeScreen)
{
    ShowWizard();
    const QRect area = Available();
    if (area.width() < 1600 || area.height() < 1000)
        GTEST_SKIP() << "needs a large screen; ctest runs it on one";
    // Towards the lower right corner of the screen, far from the design's place.
    window_->move(area.bottomRight() - QPoint(window_->frameGeometry().width(), window_->frameGeometry().height()) * 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return area.contains(window_->frameGeometry()); }));
    TfrmDHTML effects(settings_, window_.get());
    Show(effects);
    const QPoint offCentre = effects.frameGeometry().center() - window_->frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
}

} // namespace
} // namespace quillory
