/*
 * Drives the progress window straight through its ShowCopying and ShowConverting calls and reads
 * back its labels, its bar and its size, without any conversion behind it. A shared fixture shows
 * a new window for each test and finds child widgets by object name. The tests pin three things:
 * the window keeps its size however long the path is, one bar covers copying and converting in
 * turn, and a request to cancel is signalled once and then stays on display. The last test saves
 * pictures and measures the painted bar itself.
 */
#include "ui/FormProgress.h"

#include "tests/components/Screenshot.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quillory {
namespace {

constexpr const char* kLongPath =
    "/home/someone/Sites/a web site with a rather long name/and folders/nested/quite/deep/below/it/"
    "one more folder/and the page at the end of it all.htm";

// Each test gets its own window, already on screen, because the measurements of text and the
// grabbed pictures need a window that has been laid out.
class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    // Throws instead of returning null, so a missing or renamed child ends the test with its name
    // in the message and callers can use the reference without a check. T also has to match the
    // widget's class.
    template <typename T = QWidget>
    T& Child(const char* name)
    {
        auto* child = window_.findChild<T*>(QLatin1String(name));
        if (child == nullptr)
            throw std::runtime_error(std::string("no child ") + name);
        return *child;
    }

    QString Text(const char* label) { return Child<QLabel>(label).text(); }

    TfrmProgress window_;
};

TEST_F(ProgressWindow, KeepsItsWidthAndShortensALongPathInTheMiddle)
{
    // Taken before the first path is shown, as the reference for all later size checks.
    const QSize size = window_.size();
    window_.ShowCopying(QStringLiteral("/site/index.htm"), 0, 3);
    EXPECT_EQ(Text("lblItem"), QStringLiteral("/site/index.htm"));
    EXPECT_EQ(window_.size(), size);

    window_.ShowCopying(QLatin1String(kLongPath), 1, 3);
    const QLabel& item = Child<QLabel>("lblItem");
    EXPECT_TRUE(item.text().startsWith(QStringLiteral("/home/someone/"))) << item.text().toStdString();
    EXPECT_TRUE(item.text().endsWith(QStringLiteral("at the end of it all.htm"))) << item.text().toStdString();
    // The ellipsis character stands where the middle of the path was cut out; both ends survive.
    EXPECT_TRUE(item.text().contains(QChar(0x2026)));
    EXPECT_LE(item.fontMetrics().horizontalAdvance(item.text()), item.width());
    EXPECT_EQ(window_.size(), size);

    window_.ShowConverting(QLatin1String(kLongPath), 0, 1);
    EXPECT_EQ(window_.size(), size);
    EXPECT_EQ(window_.minimumSize(), window_.maximumSize());
}

TEST_F(ProgressWindow, RunsOneBarOverTheCopyAndThenTheConversion)
{
    auto& bar = Child<QProgressBar>("pbProgress");
    // Dividing by the maximum keeps the test independent of how many steps the bar counts
    // internally.
    const auto share = [&bar] { return static_cast<double>(bar.value()) / bar.maximum(); };
    EXPECT_EQ(share(), 0.0);
    window_.ShowCopying(QStringLiteral("/dest/a.gif"), 4, 10);
    EXPECT_EQ(Text("lblAction"), QStringLiteral("Copying file 5 of 10"));
    EXPECT_EQ(Text("lblItem"), QStringLiteral("/dest/a.gif"));
    // Copying fills the first quarter: 4 of 10 files done is 0.4 * 0.25 = 0.1. The label counts
    // from one, so 4 done reads as file 5.
    EXPECT_DOUBLE_EQ(share(), 0.1);
    window_.ShowCopying(QStringLiteral("/dest/z.gif"), 10, 10);
    EXPECT_DOUBLE_EQ(share(), 0.25);

    window_.ShowConverting(QStringLiteral("/dest/b.htm"), 0, 3);
    EXPECT_EQ(Text("lblAction"), QStringLiteral("Converting page 1 of 3"));
    EXPECT_EQ(Text("lblItem"), QStringLiteral("/dest/b.htm"));
    EXPECT_DOUBLE_EQ(share(), 0.25);
    window_.ShowConverting(QStringLiteral("/dest/c.htm"), 2, 4);
    // Converting fills the other three quarters: 0.25 + 0.75 * 2 / 4 = 0.625. Starting it at 0
    // done therefore leaves the bar where the copy ended.
    EXPECT_DOUBLE_EQ(share(), 0.625);
    window_.ShowConverting(QStringLiteral("/dest/c.htm"), 4, 4);
    EXPECT_DOUBLE_EQ(share(), 1.0);
}

struct CancelWay {
    const char* Name;
    std::function<void(TfrmProgress& window)> Ask;
    // Lets GoogleTest print a case by its name, since a std::function has no readable form.
    friend void PrintTo(const CancelWay& way, std::ostream* out) { *out << way.Name; }
};

class ProgressCancel : public ProgressWindow, public ::testing::WithParamInterface<CancelWay> {};

TEST_P(ProgressCancel, OnlyAsksTheRunToStopOnce)
{
    QSignalSpy asked(&window_, &TfrmProgress::CancelRequested);
    window_.ShowConverting(QStringLiteral("/dest/a.htm"), 1, 5);
    GetParam().Ask(window_);
    // The second request must go unheard: the spy still counts one signal, and the window stays up
    // because closing is left to the run.
    GetParam().Ask(window_);

    EXPECT_EQ(asked.count(), 1);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_FALSE(Child("btnCancel").isEnabled());
    EXPECT_EQ(Text("lblAction"), QStringLiteral("Cancelling..."));
    // A place that was on its way before the stop does not hide it.
    window_.ShowConverting(QStringLiteral("/dest/b.htm"), 2, 5);
    EXPECT_EQ(Text("lblAction"), QStringLiteral("Cancelling..."));
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgressCancel,
    ::testing::Values(
        CancelWay{"CancelButton",
            [](TfrmProgress& window) {
                QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
            }},
        CancelWay{"Escape", [](TfrmProgress& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
        CancelWay{"CloseButton", [](TfrmProgress& window) { window.close(); }}),
    [](const ::testing::TestParamInfo<CancelWay>& param) { return std::string(param.param.Name); });

/// How far the bar's filled part reaches, as a share of its width: the
/// last column, along the middle row, drawn in the highlight colour.
double FilledShare(QProgressBar& bar)
{
    // Measures what is really painted, so a bar with the right value but the wrong drawing fails
    // as well.
    const QImage image = bar.grab().toImage();
    const QColor highlight = bar.palette().color(QPalette::Highlight);
    const int row = image.height() / 2;
    int last = 0;
    for (int column = 0; column < image.width(); ++column) {
        const QColor pixel = image.pixelColor(column, row);
        const int distance = std::abs(pixel.red() - highlight.red()) + std::abs(pixel.green() - highlight.green())
            + std::abs(pixel.blue() - highlight.blue());
        // The three channel differences are summed, which lets slightly shaded or blended
        // highlight pixels count as filled.
        if (distance < 96)
            last = column;
    }
    return static_cast<double>(last) / image.width();
}

TEST_F(ProgressWindow, LeavesPicturesOfTheCopyAndOfTheConversion)
{
    auto& bar = Child<QProgressBar>("pbProgress");
    window_.ShowCopying(QLatin1String(kLongPath), 80, 100);
    testing::SaveScreenshot(window_, QStringLiteral("progress-1-copying"));
    EXPECT_NEAR(FilledShare(bar), 0.20, 0.05);

    window_.ShowConverting(QStringLiteral("/home/someone/Converted/index.htm"), 60, 100);
    testing::SaveScreenshot(window_, QStringLiteral("progress-2-converting"));
    // 60 of 100 pages gives 0.25 + 0.75 * 0.6 = 0.70; the tolerance absorbs borders and rounding
    // to columns.
    EXPECT_NEAR(FilledShare(bar), 0.70, 0.05);
}

} // namespace
} // namespace quillory
