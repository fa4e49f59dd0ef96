// The wizard and its windows from the keyboard alone.
#include "engine/settings/EffectSettings.h"
#include "platform/qt/ShellOpen.h"
#include "tests/support/TempHive.h"
#include "tests/ui/ShownWizard.h"
#include "ui/FormAbout.h"
#include "ui/FormDHTML.h"
#include "ui/FormOtherProducts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace quillory {
namespace {

using ::testing::ElementsAre;

/// Waits until the widget called @p name in @p window has the focus.
bool WaitForFocus(const QWidget& window, const char* name)
{
    // Object names repeat between windows (both the effects dialog and the "Also by" window have a
    // btnOK), so the window is compared as well as the name. The focus widget is null while no
    // window of the program is active, hence the null test. The events that move the focus are
    // processed while waiting.
    return QTest::qWaitFor([&] {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && focus->window() == &window && focus->objectName() == QLatin1String(name);
    });
}

/// Presses @p key with @p modifiers on the control that has the focus.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to the focused control rather than to the window, as a real key press does, so
    // the control may use it up before a shortcut or the window sees it. A failed assertion leaves
    // only this helper; the calling test runs on.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
}

/// Whether @p control looks different with and without its window's focus
/// ring, that is, whether the ring shows now.
bool ShowsFocusRing(QWidget& control)
{
    // Styles draw the ring only while the window carries WA_KeyboardFocusChange. The control is
    // grabbed with the attribute as it is and again with it flipped, and then the attribute is put
    // back. Differing pictures alone are not enough: with the attribute off they differ too, but
    // the ring is not showing now, hence the test of ring.
    QWidget& window = *control.window();
    const QImage shown = control.grab().toImage();
    const bool ring = window.testAttribute(Qt::WA_KeyboardFocusChange);
    window.setAttribute(Qt::WA_KeyboardFocusChange, !ring);
    const QImage other = control.grab().toImage();
    window.setAttribute(Qt::WA_KeyboardFocusChange, ring);
    return ring && shown != other;
}

// Runs each test on an active wizard with the shell opener replaced, so that opening a link
// records its target instead of starting another program.
class Keyboard : public testing::ShownWizard {
protected:
    void SetUp() override
    {
        // The opener holds this fixture by pointer, so it must not stay installed after the
        // fixture is gone; the one it replaces is kept for TearDown.
        previous_ = SetShellOpener([this](const QString& target, const TOpenFailed&) {
            opened_.push_back(target.toStdString());
            return true;
        });
        ShowWizard();
        // Being exposed, which ShowWizard waits for, is not enough here: without an active window
        // there is no focus widget to press keys on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void TearDown() override
    {
        // The wizard goes first, while the recording opener still stands in; only then does the
        // earlier opener return.
        testing::ShownWizard::TearDown();
        SetShellOpener(previous_);
    }

    /// Shows @p window over the wizard, active.
    static void ShowActive(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    testing::TempHive hive_;
    std::vector<std::string> opened_;

private:
    TShellOpener previous_;
};

TEST_F(Keyboard, TheFirstControlShowsItsFocusFromTheStart)
{
    // No key is pressed before this check, so the ring has to be there without the user having
    // tabbed to it.
    ASSERT_TRUE(WaitForFocus(*window_, "btnOpenFile"));
    EXPECT_TRUE(ShowsFocusRing(Child("btnOpenFile")));

    TfrmDHTML dialog(settings_, window_.get());
    ShowActive(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }));
    EXPECT_TRUE(ShowsFocusRing(*QApplication::focusWidget()));
}

TEST_F(Keyboard, CtrlTabAndCtrlPageKeysTurnTheEffectsPagesFromAnyControl)
{
    TfrmDHTML dialog(settings_, window_.get());
    ShowActive(dialog);
    auto& pages = *dialog.findChild<QTabWidget*>(QStringLiteral("pgTabs"));
    auto& color = *dialog.findChild<QComboBox*>(QStringLiteral("cboColor"));
    // Kept to show afterwards that the Ctrl+PageDown pressed in this list turned the page and left
    // the selection alone.
    const int navy = color.currentIndex();

    struct Turn {
        const char* Focus; ///< the control that has the focus on the page in front
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int PageAfter;
    };
    // The rows build on each other, so their order matters. From page 0 the pages in front are 1,
    // 0, 1, 0, then 3 by going back past the first page, 0 by going on past the last, and 1. Each
    // named control must be on the page the row before it left in front, or outside the pages,
    // since a hidden control cannot take the focus.
    for (const Turn& turn : {Turn{"cboColor", Qt::Key_Tab, Qt::ControlModifier, 1},
             Turn{"cboTransList", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 0},
             Turn{"cboColor", Qt::Key_PageDown, Qt::ControlModifier, 1},
             Turn{"txtEnterDur", Qt::Key_PageUp, Qt::ControlModifier, 0},
             Turn{"cboSize", Qt::Key_PageUp, Qt::ControlModifier, 3},
             Turn{"cboAnimation", Qt::Key_Tab, Qt::ControlModifier, 0},
             Turn{"btnOK", Qt::Key_PageDown, Qt::ControlModifier, 1}}) {
        dialog.findChild<QWidget*>(QLatin1String(turn.Focus))->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitForFocus(dialog, turn.Focus));
        Press(turn.Key, turn.Modifiers);
        EXPECT_EQ(pages.currentIndex(), turn.PageAfter) << turn.Focus;
    }
    EXPECT_EQ(color.currentIndex(), navy) << "Ctrl+PageDown is no move in the colour list";
    EXPECT_EQ(settings_.LinkColor, "Navy");
}

TEST_F(Keyboard, ReturnClosesTheAboutAndAlsoByWindowsAtOnce)
{
    TfrmAbout about(window_.get());
    TfrmOtherProducts other(window_.get());
    for (QDialog* window : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&other)}) {
        ShowActive(*window);
        ASSERT_TRUE(WaitForFocus(*window, window == &about ? "BitBtn1" : "btnOK"))
            << QApplication::focusWidget()->objectName().toStdString();
        Press(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); })) << window->windowTitle().toStdString();
        // Escape or a plain close would also hide the window, but with Rejected; Accepted shows
        // that Return pressed the button.
        EXPECT_EQ(window->result(), QDialog::Accepted);
    }
    EXPECT_TRUE(opened_.empty());
}

TEST_F(Keyboard, TabReachesTheLinksAndSpaceOrReturnOpensThem)
{
    const std::unique_ptr<QWidget> windows[] = {
        std::make_unique<TfrmAbout>(window_.get()), std::make_unique<TfrmOtherProducts>(window_.get())};
    const char* links[] = {"webHomePage", "webProduct"};
    for (int shown = 0; shown < 2; ++shown) {
        QWidget& window = *windows[shown];
        ShowActive(window);
        // Tab is pressed only after a wait for the link has failed, so a link that already has the
        // focus gets no Tab. Four Tabs at most keep a link that cannot be reached from looping for
        // ever.
        for (int tab = 0; tab < 4 && !WaitForFocus(window, links[shown]); ++tab)
            Press(Qt::Key_Tab);
        ASSERT_TRUE(WaitForFocus(window, links[shown]));
        Press(Qt::Key_Space);
        Press(Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << "Return opens the link, not the OK button";
        window.close();
    }
    // Two windows with two keys each make four entries, and their order shows that Space and
    // Return both opened the link of the window then in front.
    EXPECT_THAT(opened_,
        ElementsAre(::testing::HasSubstr("tamberlow/"), ::testing::HasSubstr("tamberlow/"),
            ::testing::HasSubstr("pagemint/"), ::testing::HasSubstr("pagemint/")));
}

TEST_F(Keyboard, TheOptionsMenuAnswersItsMnemonics)
{
    Press(Qt::Key_O, Qt::AltModifier);
    auto& options = Child<QMenu>("mnuOptions");
    ASSERT_TRUE(QTest::qWaitFor([&] { return options.isVisible(); }));
    // An open menu is a popup and does not become the focus widget, so the key is sent to it
    // directly and not through Press.
    QTest::keyClick(&options, Qt::Key_T);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !options.isVisible(); }));
    EXPECT_EQ(settings_.Target, TOutputTarget::otCurrent);

    // The second round picks another target, so at least one of the two choices must really change
    // the setting, whatever it was at first.
    Press(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return options.isVisible(); }));
    QTest::keyClick(&options, Qt::Key_I);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !options.isVisible(); }));
    EXPECT_EQ(settings_.Target, TOutputTarget::otIe4);
}

} // namespace
} // namespace quillory
