/*
 * Checks a message box that can be silenced per key: its layout, its beep and what each way of
 * closing it leaves in the registry. The fixture sends beeps into a log, and its Show helper
 * drives the modal box from a queued callback while ShowMessageOnce blocks. Beeps and shown
 * messages share that log, so its order and its emptiness tell what a request did. A ticked
 * checkbox takes effect only when the box is left through OK or Enter.
 */
#include "components/MessageBoxOnce.h"
#include "components/ApplicationTitle.h"
#include "platform/qt/Beep.h"
#include "platform/registry/MessageSilencing.h"
#include "tests/components/Screenshot.h"
#include "tests/support/TableCase.h"
#include "tests/support/TempHive.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quillory {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString kKey = QStringLiteral("Lumivex\\Open");
const QString kMessage = QStringLiteral("A drive root was chosen as the source.");
// Heading under which the hive's text lists silenced messages. The whole of kKey is one value name
// below it, backslash included, not a subkey.
constexpr const char* kDontNotify = "[HKEY_CURRENT_USER\\Software\\Tamberlow\\DontNotify]";

class MessageBoxOnceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetApplicationTitle(QStringLiteral("Quillory"));
        // to_string prints the kind's number, hence "beep 0" in the expectations. The player
        // captures this, so TearDown has to put the previous one back before the fixture is gone.
        previousBeep_ = SetBeepPlayer([this](TBeepKind kind) { log.push_back("beep " + std::to_string(kind)); });
    }

    void TearDown() override { SetBeepPlayer(previousBeep_); }

    // Shows the message once more; @p whileShown runs on the box if one
    // comes up.
    void Show(std::function<void(TMsgBoxOnce&)> whileShown)
    {
        // Queued before ShowMessageOnce because that call does not return until the box closes;
        // the timer fires inside the box's own event loop. With context_ as receiver, a timer
        // still pending when the fixture is destroyed is dropped.
        QTimer::singleShot(0, &context_, [this, whileShown] {
            auto* box = qobject_cast<TMsgBoxOnce*>(QApplication::activeModalWidget());
            // A silenced request opens no box, so nothing is logged and whileShown does not run.
            if (box == nullptr)
                return;
            log.push_back("shown: " + box->Message().toStdString());
            whileShown(*box);
        });
        ShowMessageOnce(kMessage, kKey);
        // Without a box there was no nested loop to run the timer, so it is drained here. Left
        // pending, it would fire during the next Show and run the old callback on the new box.
        QCoreApplication::processEvents();
    }

    static void Tick(TMsgBoxOnce& box) { QTest::mouseClick(box.findChild<QCheckBox*>("cbNeedToShow"), Qt::LeftButton); }
    static void PressOk(TMsgBoxOnce& box) { QTest::mouseClick(box.findChild<QPushButton*>("btnClose"), Qt::LeftButton); }

    testing::TempHive hive;
    std::vector<std::string> log;

private:
    QObject context_;
    TBeepPlayer previousBeep_;
};

TEST_F(MessageBoxOnceTest, WindowHasItsControlsSizesAndTexts)
{
    TMsgBoxOnce box;
    EXPECT_EQ(box.size(), QSize(325, 150));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Quillory"));
    EXPECT_TRUE(box.MessageKey().isEmpty());
    EXPECT_EQ(box.Message(), QStringLiteral("Insert Your Message Here"));

    const auto* message = box.findChild<QLabel*>("lMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->geometry(), QRect(56, 8, 257, 81));
    EXPECT_TRUE(message->wordWrap());
    const auto* image = box.findChild<QLabel*>("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(3, 8, 46, 73));
    EXPECT_FALSE(image->pixmap().isNull());
    const auto* tick = box.findChild<QCheckBox*>("cbNeedToShow");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->geometry(), QRect(72, 98, 193, 17));
    EXPECT_EQ(tick->text(), QStringLiteral("Don't show this message again"));
    EXPECT_FALSE(tick->isChecked());
    const auto* ok = box.findChild<QPushButton*>("btnClose");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(136, 119, 75, 25));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(MessageBoxOnceTest, LongMessagesWrapInsideTheFixedLabel)
{
    TMsgBoxOnce box;
    // Forty spaces each become "word ", which gives 200 characters.
    box.SetMessage(QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("word ")));
    box.show();
    EXPECT_EQ(box.size(), QSize(325, 150));
    EXPECT_EQ(box.findChild<QLabel*>("lMessage")->size(), QSize(257, 81));
    testing::SaveScreenshot(box, QStringLiteral("MessageBoxOnce-long"));
}

TEST_F(MessageBoxOnceTest, FirstRequestBeepsShowsTheMessageAndCreatesTheKey)
{
    Show([](TMsgBoxOnce& box) {
        testing::SaveScreenshot(box, QStringLiteral("MessageBoxOnce"));
        PressOk(box);
    });
    EXPECT_THAT(log, ElementsAre("beep 0", "shown: A drive root was chosen as the source."));
    EXPECT_NE(hive.Text().find(kDontNotify), std::string::npos);
    EXPECT_FALSE(IsSilenced(kKey.toStdString())) << "OK without the tick stores nothing";
}

TEST_F(MessageBoxOnceTest, OkWithTheTickSilencesTheKeyForGood)
{
    Show([](TMsgBoxOnce& box) {
        Tick(box);
        PressOk(box);
    });
    // The hive's text doubles the backslash and the C++ literal doubles both again, so one
    // backslash in the key takes four here.
    EXPECT_NE(hive.Text().find("\"Lumivex\\\\Open\"=dword:00000001"), std::string::npos);
    log.clear();
    // The reject() matters only if a box comes up against expectation: it closes the box, so the
    // test fails instead of hanging.
    Show([](TMsgBoxOnce& box) { box.reject(); });
    EXPECT_THAT(log, IsEmpty()) << "a silenced request is entirely quiet";
}

TEST_F(MessageBoxOnceTest, EnterOnTheDefaultButtonCountsAsOk)
{
    Show([](TMsgBoxOnce& box) {
        Tick(box);
        // Sent to the dialog and not to the button, so it is the default button that has to
        // answer.
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_TRUE(IsSilenced(kKey.toStdString()));
}

struct CloseWay {
    const char* name;
    void (*close)(TMsgBoxOnce& box);
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class MessageBoxOnceClosing : public MessageBoxOnceTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(MessageBoxOnceClosing, WithTheTickStoresNothingAndTheMessageShowsAgain)
{
    Show([](TMsgBoxOnce& box) {
        Tick(box);
        GetParam().close(box);
    });
    EXPECT_FALSE(IsSilenced(kKey.toStdString()));
    log.clear();
    Show([](TMsgBoxOnce& box) { PressOk(box); });
    EXPECT_THAT(log, ElementsAre("beep 0", "shown: A drive root was chosen as the source."));
}

INSTANTIATE_TEST_SUITE_P(Ways, MessageBoxOnceClosing,
    ::testing::Values(CloseWay{"CloseButton", [](TMsgBoxOnce& box) { box.close(); }},
        CloseWay{"Escape", [](TMsgBoxOnce& box) { QTest::keyClick(&box, Qt::Key_Escape); }}),
    [](const auto& way) { return std::string(way.param.name); });

TEST_F(MessageBoxOnceTest, ATextValueUnderTheKeyDoesNotSilence)
{
    // Same value name, but holding the string "1" where silencing stores the dword 1.
    hive.Write(std::string("REGEDIT4\r\n\r\n") + kDontNotify + "\r\n\"Lumivex\\\\Open\"=\"1\"\r\n");
    Show([](TMsgBoxOnce& box) { PressOk(box); });
    EXPECT_THAT(log, ElementsAre("beep 0", "shown: A drive root was chosen as the source."));
}

TEST_F(MessageBoxOnceTest, SilencingOneKeyLeavesTheOthers)
{
    SilenceMessage("Lumivex\\Save");
    Show([](TMsgBoxOnce& box) { PressOk(box); });
    EXPECT_THAT(log, ElementsAre("beep 0", "shown: A drive root was chosen as the source."));
}

} // namespace
} // namespace quillory
