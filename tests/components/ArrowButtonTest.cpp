/*
 * Drives a split button with simulated mouse, keyboard and menu input and compares its signals,
 * state and painted pixels with fixed expectations. The base fixture puts the button and a plain
 * push button in one active window and turns the arrow button's signals into entries of a shared
 * log, so the order of events can be read from one list. Tests that open the menu first register
 * what is to happen while it is open, because the press or key click that opens it returns only
 * after the menu has closed. Derived fixtures add a group of three buttons, the flat look or
 * parameters.
 */
#include "components/ArrowButton.h"
#include "tests/components/Screenshot.h"
#include "tests/support/TableCase.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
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
using State = TButtonState;

// The button stands at 10, 10 in a window, 42 by 25 as a new button is; its
// arrow part starts at x = 29.
constexpr int kWidth = 42;
constexpr int kHeight = 25;
// 42 - 13 = 29. Column 29 belongs to both parts: a press there drops and a release there clicks.
constexpr int kArrowLeft = kWidth - 13;
// Both points are in the button's own coordinates, one on each side of column 29.
const QPoint kOnMain(10, 12);
const QPoint kOnArrow(36, 12);

// Holds the window, the widgets and the log that the tests share. Each test gets a new instance,
// so no state of the button carries over; the mouse buttons held in the process do, which is why
// TearDown exists.
class ArrowButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        button.move(10, 10);
        other.setGeometry(150, 150, 80, 25);
        window.show();
        window.activateWindow();
        // Key events and focus need an active window. A failure here ends SetUp and the test body
        // is not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Connected last, so the log starts without anything that the setup itself might cause.
        Record(button);
    }

    // A test that presses without releasing must not leave the button held
    // for the tests after it in the same process.
    void TearDown() override
    {
        for (const Qt::MouseButton held : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            // The release goes to 200, 100 in the window, which is bare: the arrow button ends at
            // x = 52 and the other one starts at y = 150. It therefore clicks neither of them.
            if (QGuiApplication::mouseButtons() & held)
                QTest::mouseRelease(&window, held, {}, QPoint(200, 100));
        }
    }

    // Writes each signal to the log under a short name. The prefix is copied into the lambdas, so
    // it may be a temporary; with "second " a click of that button reads "second click" and can be
    // told from one of the first button in the same list.
    void Record(TArrowButton& recorded, const std::string& prefix = {})
    {
        QObject::connect(&recorded, &TArrowButton::mouseDown, [this, prefix] { log.push_back(prefix + "mouseDown"); });
        QObject::connect(&recorded, &TArrowButton::mouseUp, [this, prefix] { log.push_back(prefix + "mouseUp"); });
        QObject::connect(&recorded, &TArrowButton::clicked, [this, prefix] { log.push_back(prefix + "click"); });
        QObject::connect(&recorded, &TArrowButton::dropped, [this, prefix] { log.push_back(prefix + "drop"); });
        QObject::connect(&recorded, &TArrowButton::doubleClicked, [this, prefix] { log.push_back(prefix + "dblClick"); });
    }

    // A menu of two examples that records its showing and its picks.
    void AttachMenu()
    {
        for (const char* name : {"Example 1", "Example 2"}) {
            QAction* action = menu.addAction(QString::fromLatin1(name));
            // The lambda copies the pointer, which points to a string literal and so stays valid
            // after the loop.
            QObject::connect(action, &QAction::triggered, [this, name] { log.push_back(std::string("picked ") + name); });
        }
        QObject::connect(&menu, &QMenu::aboutToShow, [this] { log.push_back("menu shown"); });
        button.SetDropDown(&menu);
    }

    // Runs @p whileOpen once the menu is on screen, in the menu's own loop.
    void WhenMenuOpens(std::function<void()> whileOpen)
    {
        // Call this before the press or key that opens the menu, since that call does not return
        // until the menu is closed. For the same reason the callback has to close the menu or pick
        // an item, or the test hangs. Callbacks may capture locals of the test by reference,
        // because the test is still inside the opening call when they run.
        QObject::connect(
            &menu, &QMenu::aboutToShow, &menu,
            [this, whileOpen] {
                // The aboutToShow signal comes before the menu is visible. A timer of zero puts
                // the work off until the menu's event loop runs, when it is on screen and has its
                // final position.
                QTimer::singleShot(0, &menu, [this, whileOpen] {
                    EXPECT_TRUE(menu.isVisible());
                    // Kept now, while the menu is open, so that the test can compare it after the
                    // menu has closed.
                    menuPosition = menu.pos();
                    whileOpen();
                });
            },
            Qt::SingleShotConnection);
    }

    // The widget's pixel at @p at as it paints now.
    static QRgb PixelOf(QWidget& widget, QPoint at) { return widget.grab().toImage().pixel(at); }

    // Declared before its child widgets so that it is destroyed after them. In the other order the
    // window would delete its children, which are members here and not made with new.
    QWidget window;
    TArrowButton button{&window};
    QPushButton other{QStringLiteral("Other"), &window};
    QMenu menu;
    // In global coordinates, filled by WhenMenuOpens.
    QPoint menuPosition;
    // Signals, menu events and the tests' own marks in the order they happened.
    std::vector<std::string> log;
};

TEST_F(ArrowButtonTest, StartsWithTheDefaultsOfASpeedButtonWithAnArrow)
{
    EXPECT_EQ(button.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(button.ArrowWidth(), 13);
    EXPECT_EQ(button.GroupIndex(), 0);
    EXPECT_FALSE(button.Down());
    EXPECT_FALSE(button.AllowAllUp());
    EXPECT_EQ(button.DropDown(), nullptr);
    EXPECT_TRUE(button.Caption().isEmpty());
    EXPECT_FALSE(button.Flat());
    EXPECT_EQ(button.Layout(), TButtonLayout::blGlyphLeft);
    EXPECT_EQ(button.Margin(), -1);
    EXPECT_EQ(button.NumGlyphs(), 1);
    EXPECT_TRUE(button.PressBoth());
    EXPECT_EQ(button.Spacing(), 4);
    EXPECT_EQ(button.State(), State::bsUp);
    // Tab reaches the button but a click does not move the focus to it; the keyboard tests rely on
    // both.
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus);
}

TEST_F(ArrowButtonTest, IgnoresAMarginBelowMinusOneAndTakesFiveGlyphsAsFour)
{
    button.SetMargin(-2);
    // The value -2 is refused and the margin before it stays, while 5 glyphs below are cut to the
    // limit of 4.
    EXPECT_EQ(button.Margin(), -1);
    button.SetMargin(3);
    EXPECT_EQ(button.Margin(), 3);
    button.SetNumGlyphs(5);
    EXPECT_EQ(button.NumGlyphs(), 4);
}

TEST_F(ArrowButtonTest, LeftClickOnTheMainPartClicksAfterTheMouseEvents)
{
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnMain);
    // The pressed state has to show between press and release, so it is read while the mouse
    // button is still held.
    EXPECT_EQ(button.State(), State::bsDown);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, kOnMain);
    EXPECT_EQ(button.State(), State::bsUp);
    EXPECT_THAT(log, ElementsAre("mouseDown", "mouseUp", "click"));
}

TEST_F(ArrowButtonTest, RightOrMiddleReleaseOnTheMainPartClicksWithoutShowingItPressed)
{
    for (const Qt::MouseButton mouseButton : {Qt::RightButton, Qt::MiddleButton}) {
        // Each pass starts with an empty log, or the second would also find the events of the
        // first.
        log.clear();
        QTest::mousePress(&button, mouseButton, {}, kOnMain);
        // A left press gives bsDown here. The other two mouse buttons leave the state up while
        // held, yet their release still clicks.
        EXPECT_EQ(button.State(), State::bsUp);
        QTest::mouseRelease(&button, mouseButton, {}, kOnMain);
        EXPECT_THAT(log, ElementsAre("mouseDown", "mouseUp", "click"));
    }
}

// One press and release of the left button, with both points in the button's coordinates, and the
// full log expected from it. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct HitCase {
    const char* name;
    QPoint press;
    QPoint release;
    std::vector<std::string> events;
};

class ArrowButtonHits : public ArrowButtonTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ArrowButtonHits, FollowTheSharedColumnRule)
{
    const HitCase& hit = GetParam();
    QTest::mousePress(&button, Qt::LeftButton, {}, hit.press);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, hit.release);
    // The whole log is compared, so an extra event fails as well as a missing one.
    EXPECT_EQ(log, hit.events);
}

// Around the border, x = 28 only clicks, x = 29 drops on the press and clicks on the release, and
// x = 30 only drops. The last row of the button is y = 24, but a release at y = 25 still counts as
// inside; y = 26 and x = -1 do not. The press decides about the drop and the release about the
// click.
INSTANTIATE_TEST_SUITE_P(Columns, ArrowButtonHits,
    ::testing::Values(
        HitCase{"SharedColumnPressDropsAndReleaseClicks", {kArrowLeft, 12}, {kArrowLeft, 12},
            {"mouseDown", "drop", "mouseUp", "click"}},
        HitCase{"LastMainColumnNeitherDrops", {kArrowLeft - 1, 12}, {kArrowLeft - 1, 12},
            {"mouseDown", "mouseUp", "click"}},
        HitCase{"FirstArrowOnlyColumnDoesNotClick", {kArrowLeft + 1, 12}, {kArrowLeft + 1, 12},
            {"mouseDown", "drop", "mouseUp"}},
        HitCase{"BottomEdgeStillClicks", {5, kHeight - 1}, {5, kHeight}, {"mouseDown", "mouseUp", "click"}},
        HitCase{"ReleaseBelowTheButtonDoesNotClick", {5, 5}, {5, kHeight + 1}, {"mouseDown", "mouseUp"}},
        HitCase{"ReleaseLeftOfTheButtonDoesNotClick", {5, 5}, {-1, 5}, {"mouseDown", "mouseUp"}}),
    [](const auto& hit) { return std::string(hit.param.name); });

TEST_F(ArrowButtonTest, ArrowPressWithoutAMenuOnlyDrops)
{
    QTest::mousePress(&button, Qt::RightButton, {}, kOnArrow);
    EXPECT_THAT(log, ElementsAre("mouseDown", "drop"));
    // The arrow counts as pressed only for the time of the drop. Here the mouse button is still
    // held and the arrow is already up again; TearDown releases the mouse button.
    EXPECT_FALSE(button.ArrowPressed());
}

class ArrowButtonMenuButtons : public ArrowButtonTest, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(ArrowButtonMenuButtons, AnyButtonOnTheArrowDropsTheMenuUnderTheButtonThenFiresDrop)
{
    AttachMenu();
    bool arrowPressedWhileOpen = false;
    // Runs inside the mousePress below. The mark "closing" in the log shows whether the drop
    // signal waits for the menu to close.
    WhenMenuOpens([&] {
        arrowPressedWhileOpen = button.ArrowPressed();
        log.push_back("closing");
        menu.close();
    });
    QTest::mousePress(&button, GetParam(), {}, kOnArrow);
    EXPECT_THAT(log, ElementsAre("mouseDown", "menu shown", "closing", "drop"));
    // The menu's top left corner belongs at the button's point 0, 25, directly under its last row
    // 24. The whole button counts, not the arrow part, so x is 0 and not 29.
    EXPECT_EQ(menuPosition, button.mapToGlobal(QPoint(0, kHeight)));
    EXPECT_TRUE(arrowPressedWhileOpen);
    EXPECT_FALSE(button.ArrowPressed());
}

// The tests are named by the number of the mouse button: 1, 2 and 4 for left, right and middle.
INSTANTIATE_TEST_SUITE_P(MouseButtons, ArrowButtonMenuButtons,
    ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
    [](const auto& mouse) { return std::to_string(static_cast<int>(mouse.param)); });

TEST_F(ArrowButtonTest, PickingAMenuItemComesBeforeTheDrop)
{
    AttachMenu();
    WhenMenuOpens([&] {
        QAction* second = menu.actions().at(1);
        // The geometry of an action is in the menu's coordinates, which is what a click sent to
        // the menu needs. Picking the item also closes the menu, and so lets the press below
        // return.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(second).center());
    });
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnArrow);
    EXPECT_THAT(log, ElementsAre("mouseDown", "menu shown", "picked Example 2", "drop"));
}

TEST_F(ArrowButtonTest, AClickOutsideClosesTheMenuAndReachesNothingElse)
{
    AttachMenu();
    int otherPresses = 0;
    QObject::connect(&other, &QPushButton::pressed, [&] { ++otherPresses; });
    WhenMenuOpens([&] {
        // Sent to the window's handle and not to the other button, so that Qt's popup handling
        // gets the click first. Sent straight to the widget it would press it, menu or no menu.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, other.geometry().center());
    });
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnArrow);
    // Delivers whatever the click left in the queue, so that a late press of the other button
    // would still be counted.
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(otherPresses, 0);
    EXPECT_THAT(log, ElementsAre("mouseDown", "menu shown", "drop"));
}

TEST_F(ArrowButtonTest, MouseEventsWaitingWhenTheMenuClosesAreDropped)
{
    AttachMenu();
    int otherPresses = 0;
    QObject::connect(&other, &QPushButton::pressed, [&] { ++otherPresses; });
    WhenMenuOpens([&] {
        // The menu is closed before the events are posted, so no popup is there to swallow them.
        // They wait in the queue when the menu's loop ends, and it is the button that has to
        // discard them.
        menu.close();
        const QPoint at = other.geometry().center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The event queue takes ownership of the posted event, hence the new without a delete.
            // The last button argument is what is held after the event: the left button for the
            // press, none for the release.
            QCoreApplication::postEvent(window.windowHandle(),
                new QMouseEvent(type, at, window.mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {}));
        }
    });
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnArrow);
    // Events still in the queue would be delivered here and raise the count to 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(otherPresses, 0);
}

TEST_F(ArrowButtonTest, WithGroupIndexZeroDownStaysFalse)
{
    button.SetDown(true);
    // Index 0 means that the button is in no group, and without a group it cannot stay down.
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(button.State(), State::bsUp);
}

// Adds two more buttons with the same parent and puts all three in group 1. Whether buttons belong
// together depends on both the parent and the index.
class ArrowButtonGroup : public ArrowButtonTest {
protected:
    void SetUp() override
    {
        ArrowButtonTest::SetUp();
        // Buttons 42 wide at 10, 60 and 110 leave a gap of 8 pixels between them.
        second.move(60, 10);
        third.move(110, 10);
        for (TArrowButton* member : {&button, &second, &third}) {
            member->SetGroupIndex(1);
            member->show();
        }
        // The base SetUp already records the first button without a prefix. The third is not
        // recorded.
        Record(second, "second ");
    }

    static void ClickOnMain(TArrowButton& target) { QTest::mouseClick(&target, Qt::LeftButton, {}, kOnMain); }

    // Members of a derived class are destroyed before those of the base, so the window outlives
    // these two as well.
    TArrowButton second{&window};
    TArrowButton third{&window};
};

TEST_F(ArrowButtonGroup, AClickPutsTheButtonDownAndReleasesTheOneThatWasDown)
{
    ClickOnMain(button);
    EXPECT_TRUE(button.Down());
    // A button that stays down reports bsExclusive; bsDown is for the time a press is held on one
    // that was up.
    EXPECT_EQ(button.State(), State::bsExclusive);
    ClickOnMain(second);
    EXPECT_TRUE(second.Down());
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(button.State(), State::bsUp);
    EXPECT_FALSE(third.Down());
    EXPECT_THAT(log, ElementsAre("mouseDown", "mouseUp", "click", "second mouseDown", "second mouseUp", "second click"));
}

TEST_F(ArrowButtonGroup, WithoutAllowAllUpTheDownButtonStaysDownWhenClickedAgain)
{
    ClickOnMain(button);
    // The second click would lift the button if all could be up. By default one of the group has
    // to stay down once it is.
    ClickOnMain(button);
    EXPECT_TRUE(button.Down());
    EXPECT_EQ(button.State(), State::bsExclusive);
}

TEST_F(ArrowButtonGroup, AllowAllUpSetOnOneButtonReachesTheGroupAndLetsTheDownButtonGoUp)
{
    // Set on the one button that is never clicked here, so the other two can only have it through
    // the group.
    third.SetAllowAllUp(true);
    EXPECT_TRUE(button.AllowAllUp());
    EXPECT_TRUE(second.AllowAllUp());
    ClickOnMain(second);
    ClickOnMain(second);
    EXPECT_FALSE(second.Down());
    EXPECT_EQ(second.State(), State::bsUp);
}

TEST_F(ArrowButtonGroup, AReleaseOutsideTheMainPartKeepsTheButtonExclusive)
{
    button.SetDown(true);
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnMain);
    // A press on a button that is already down does not change its state to bsDown.
    EXPECT_EQ(button.State(), State::bsExclusive);
    // With y = 30 the release is below the button, so there is no click and nothing switches.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, kHeight + 5));
    EXPECT_TRUE(button.Down());
    EXPECT_EQ(button.State(), State::bsExclusive);
    EXPECT_THAT(log, ElementsAre("mouseDown", "mouseUp"));
}

TEST_F(ArrowButtonGroup, SettingDownFromCodeReleasesTheOtherDownButton)
{
    button.SetDown(true);
    second.SetDown(true);
    EXPECT_FALSE(button.Down());
    EXPECT_TRUE(second.Down());
}

TEST_F(ArrowButtonGroup, ButtonsOfAnotherGroupOrParentAreLeftAlone)
{
    QWidget elsewhere;
    TArrowButton stranger(&elsewhere);
    // Shares the index with the first button but has another parent. The third button below shares
    // the parent but moves to index 2. Setting the first button down must release neither.
    stranger.SetGroupIndex(1);
    stranger.SetDown(true);
    third.SetGroupIndex(2);
    third.SetDown(true);
    button.SetDown(true);
    EXPECT_TRUE(stranger.Down());
    EXPECT_TRUE(third.Down());
    EXPECT_TRUE(button.Down());
}

TEST_F(ArrowButtonGroup, DoubleClickOnADownButtonFiresAfterThePress)
{
    button.SetDown(true);
    QTest::mouseDClick(&button, Qt::LeftButton, {}, kOnMain);
    // Guards the step back by two from the end. Only the last two entries are compared, since the
    // first click of the pair has left its own events before them. That click does not lift the
    // button, as all up is not allowed, so it is still down when the second one comes.
    ASSERT_GE(log.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(log.end() - 2, log.end()), ElementsAre("mouseDown", "dblClick"));
}

TEST_F(ArrowButtonTest, DoubleClickOnAButtonThatIsUpFiresNoDoubleClick)
{
    QTest::mouseDClick(&button, Qt::LeftButton, {}, kOnMain);
    EXPECT_THAT(log, ::testing::Not(::testing::Contains("dblClick")));
}

TEST_F(ArrowButtonGroup, DisabledWhileDisabledAndBackToExclusiveWhenEnabled)
{
    button.SetDown(true);
    button.setEnabled(false);
    EXPECT_EQ(button.State(), State::bsDisabled);
    // Enabling works the state out again from whether the button is down: exclusive for the first,
    // up for the second, which never was down.
    button.setEnabled(true);
    EXPECT_EQ(button.State(), State::bsExclusive);
    second.setEnabled(false);
    second.setEnabled(true);
    EXPECT_EQ(second.State(), State::bsUp);
}

// With updates off no paint happens at all: the state must follow the events
// alone, and a paint afterwards must leave it as it is.
TEST_F(ArrowButtonGroup, StateFollowsTheEventsWhetherOrNotTheButtonPaints)
{
    button.setUpdatesEnabled(false);
    // Starts with a value other than the expected one, so the check also fails if the drop signal
    // never comes.
    TButtonState duringArrowPress = State::bsDown;
    QObject::connect(&button, &TArrowButton::dropped, [&] { duringArrowPress = button.State(); });
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnArrow);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, kOnArrow);
    EXPECT_EQ(duringArrowPress, State::bsUp);

    button.SetDown(true);
    button.setEnabled(false);
    EXPECT_EQ(button.State(), State::bsDisabled);
    button.setEnabled(true);
    EXPECT_EQ(button.State(), State::bsExclusive);

    button.setUpdatesEnabled(true);
    // Forces a paint.
    button.grab();
    EXPECT_EQ(button.State(), State::bsExclusive);
}

TEST_F(ArrowButtonTest, AcceleratorOfTheCaptionClicksOnlyWhileEnabled)
{
    button.SetCaption(QStringLiteral("&View"));
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    // The shortcut raises the click alone, without mouse events.
    EXPECT_THAT(log, ElementsAre("click"));
    button.setEnabled(false);
    QTest::keyClick(&window, Qt::Key_V, Qt::AltModifier);
    // Still the one entry from before: the disabled button added nothing.
    EXPECT_THAT(log, ElementsAre("click"));
}

// ---- Keyboard ----

/// Tabs from the other button to the arrow button, as a keyboard user does.
void TabTo(QWidget& window, QWidget& from, QWidget& to)
{
    // The key goes to the window, and Qt moves the focus along the tab order, which follows the
    // order of creation and wraps at the end. In the fixture the other button is the later of the
    // two, so Tab leads from it round to the arrow button.
    from.setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(to.hasFocus());
}

TEST_F(ArrowButtonTest, TabReachesItAndSpaceClicksOnRelease)
{
    other.setFocus();
    QTest::mouseClick(&button, Qt::LeftButton, {}, kOnMain);
    EXPECT_TRUE(other.hasFocus()) << "a click leaves the focus where it was";
    log.clear();

    TabTo(window, other, button);
    QTest::keyPress(window.windowHandle(), Qt::Key_Space);
    // Holding space looks like a held left press on the main part; the click waits for the
    // release.
    EXPECT_EQ(button.State(), State::bsDown);
    EXPECT_THAT(log, IsEmpty());
    QTest::keyRelease(window.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(button.State(), State::bsUp);
    EXPECT_THAT(log, ElementsAre("click"));
}

TEST_F(ArrowButtonTest, LeavingWithSpaceHeldClicksNothing)
{
    TabTo(window, other, button);
    QTest::keyPress(window.windowHandle(), Qt::Key_Space);
    // Losing the focus ends the press, so the release that follows goes to the other button and
    // clicks neither.
    other.setFocus();
    QTest::keyRelease(window.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(button.State(), State::bsUp);
    EXPECT_THAT(log, IsEmpty());
}

struct DropKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Lets GoogleTest print the case by its name instead of its bytes.
    friend void PrintTo(const DropKey& c, std::ostream* out) { *out << c.name; }
};

class ArrowButtonDropKeys : public ArrowButtonTest, public ::testing::WithParamInterface<DropKey> {};

TEST_P(ArrowButtonDropKeys, DropTheMenuUnderTheButtonThenFireDrop)
{
    AttachMenu();
    TabTo(window, other, button);
    WhenMenuOpens([&] {
        // Nothing is highlighted when the menu opens this way, so Down goes to the first item and
        // Return picks it, which closes the menu.
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    QTest::keyClick(window.windowHandle(), GetParam().key, GetParam().modifiers);
    // Opened by a key, the menu comes without a mouseDown before it.
    EXPECT_THAT(log, ElementsAre("menu shown", "picked Example 1", "drop"));
    EXPECT_EQ(menuPosition, button.mapToGlobal(QPoint(0, kHeight)));
    EXPECT_FALSE(button.ArrowPressed());
}

INSTANTIATE_TEST_SUITE_P(Keys, ArrowButtonDropKeys,
    ::testing::Values(DropKey{"AltDown", Qt::Key_Down, Qt::AltModifier}, DropKey{"F4", Qt::Key_F4, Qt::NoModifier}),
    [](const auto& key) { return std::string(key.param.name); });

TEST_F(ArrowButtonTest, PlainDownDropsNothing)
{
    AttachMenu();
    TabTo(window, other, button);
    // No callback is registered, as the menu must not open.
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    EXPECT_THAT(log, IsEmpty());
}

/// Notes every focus rectangle that the style is asked to draw.
class TFocusRectRecorder : public QProxyStyle {
public:
    void drawPrimitive(
        PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        // Noted and then passed on to the real style, so that the focus still shows in the grabbed
        // image.
        if (element == PE_FrameFocusRect)
            rects.push_back(option->rect);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Mutable because drawPrimitive is const in the base class.
    mutable std::vector<QRect> rects;
};

TEST(ArrowButtonFocus, LooksFocusedAsTheStyleDrawsItOnTheMainPart)
{
    // A widget does not take ownership of its style. Declared before the window, the style is
    // destroyed after it and after the button that uses it.
    TFocusRectRecorder style;
    QWidget window;
    // Created first, so that Tab leads from it to the arrow button.
    auto* first = new QPushButton(QStringLiteral("First"), &window);
    auto* button = new TArrowButton(&window);
    button->move(100, 10);
    button->setStyle(&style);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    const QImage unfocused = button->grab().toImage();
    EXPECT_THAT(style.rects, IsEmpty());
    TabTo(window, *first, *button);
    const QImage focused = button->grab().toImage();
    ASSERT_FALSE(style.rects.empty());
    // The last rectangle is that of the latest paint. It has to lie inside columns 0 to 28, clear
    // of the arrow part.
    EXPECT_TRUE(QRect(0, 0, kArrowLeft, kHeight).contains(style.rects.back()));
    EXPECT_NE(focused, unfocused);
}

// Arrow pixels of a 42 by 25 button that is not flat: the first line is at
// y 11 from x 31 when up, at y 12 up to x 38 when pressed.
const QPoint kArrowUpPixel(31, 11);
// Seven pixels from x = 31 end at x = 37, so an arrow that is up does not reach x = 38. Ink at
// this point therefore means pressed, and ink at the other one means up.
const QPoint kArrowPressedPixel(38, 12);

TEST_F(ArrowButtonTest, ArrowIsFourLinesOfSevenFiveThreeAndOnePixels)
{
    const QImage face = button.grab().toImage();
    const QRgb ink = button.palette().color(QPalette::Shadow).rgb();
    std::vector<int> lengths;
    for (int y = 0; y < kHeight; ++y) {
        int length = 0;
        // Counts from the start of the arrow part and skips rows without ink. Any other pixel of
        // the same colour there, such as one of a frame, would change the list and fail the test.
        for (int x = kArrowLeft; x < kWidth; ++x)
            length += face.pixel(x, y) == ink ? 1 : 0;
        if (length > 0)
            lengths.push_back(length);
    }
    EXPECT_THAT(lengths, ElementsAre(7, 5, 3, 1));
    EXPECT_EQ(face.pixel(kArrowUpPixel), ink);
}

TEST_F(ArrowButtonTest, PressingTheMainPartShowsTheArrowPressedOnlyWithPressBoth)
{
    const QRgb ink = button.palette().color(QPalette::Shadow).rgb();
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnMain);
    EXPECT_EQ(PixelOf(button, kArrowPressedPixel), ink);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, kOnMain);

    // By default a press on the main part moves the arrow too. With this off the arrow keeps its
    // raised position while the main part is held.
    button.SetPressBoth(false);
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnMain);
    EXPECT_EQ(PixelOf(button, kArrowUpPixel), ink);
    EXPECT_NE(PixelOf(button, kArrowPressedPixel), ink);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, kOnMain);
}

TEST_F(ArrowButtonTest, PressingTheArrowPartLeavesTheMainPartUp)
{
    QImage duringPress;
    TButtonState stateDuringPress = State::bsDown;
    QObject::connect(&button, &TArrowButton::dropped, [&] {
        stateDuringPress = button.State();
        // Grabbed inside the signal, since the arrow is up again by the time mousePress returns.
        duringPress = button.grab().toImage();
    });
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnArrow);
    EXPECT_EQ(stateDuringPress, State::bsUp);
    EXPECT_EQ(duringPress.pixel(kArrowPressedPixel), button.palette().color(QPalette::Shadow).rgb());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, kOnArrow);
}

TEST_F(ArrowButtonTest, DisabledButtonDrawsTheArrowInTheButtonShadowColour)
{
    button.setEnabled(false);
    // Disabled, the arrow takes the Dark colour of the palette in place of Shadow.
    EXPECT_EQ(PixelOf(button, kArrowUpPixel), button.palette().color(QPalette::Disabled, QPalette::Dark).rgb());
}

TEST_F(ArrowButtonTest, ExclusiveButtonIsFilledWithTheCheckeredPattern)
{
    button.SetGroupIndex(1);
    button.SetDown(true);
    const QImage face = button.grab().toImage();
    const QRgb face1 = face.pixel(5, 20);
    const QRgb face2 = face.pixel(6, 20);
    EXPECT_NE(face1, face2);
    // Neighbours in a row differ and diagonal neighbours match, which is what makes it a
    // checkerboard and not stripes.
    EXPECT_EQ(face1, face.pixel(6, 21));
    const QPalette colors = QApplication::palette();
    // Unordered, as it does not matter which of the two colours falls on an even pixel. The extra
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_THAT((std::vector<QRgb>{face1, face2}),
        ::testing::UnorderedElementsAre(colors.color(QPalette::Light).rgb(), colors.color(QPalette::Button).rgb()));
}

class ArrowButtonFlat : public ArrowButtonTest {
protected:
    void SetUp() override
    {
        ArrowButtonTest::SetUp();
        button.SetFlat(true);
        // Moves the pointer to a bare part of the window, so each flat test starts with it off the
        // button.
        QTest::mouseMove(&window, QPoint(200, 100));
    }
};

TEST_F(ArrowButtonFlat, TracksThePointer)
{
    EXPECT_FALSE(button.MouseInControl());
    QTest::mouseMove(&button, kOnMain);
    EXPECT_TRUE(button.MouseInControl());
    QTest::mouseMove(&window, QPoint(200, 100));
    EXPECT_FALSE(button.MouseInControl());
}

TEST_F(ArrowButtonFlat, AfterAClickElsewhereTheButtonKnowsThePointerLeft)
{
    QTest::mouseMove(&button, kOnMain);
    QTest::mousePress(&button, Qt::LeftButton, {}, kOnMain);
    // The cursor and the release below name the same place: 190, 90 in a button that stands at 10,
    // 10 is 200, 100 in the window.
    QCursor::setPos(window.mapToGlobal(QPoint(200, 100)));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(190, 90));
    EXPECT_FALSE(button.MouseInControl());
}

TEST_F(ArrowButtonFlat, DownButtonAwayFromThePointerShowsASunkenMainPartAndNoArrowFrame)
{
    button.SetGroupIndex(1);
    button.SetDown(true);
    const QImage face = button.grab().toImage();
    const QPalette colors = button.palette();
    EXPECT_EQ(face.pixel(0, 0), colors.color(QPalette::Dark).rgb()) << "sunken: shadow at the top left";
    // The last pixel of the main part, column 28 and row 24. Dark at the top left and light at the
    // bottom right make it look sunken.
    EXPECT_EQ(face.pixel(kArrowLeft - 1, kHeight - 1), colors.color(QPalette::Light).rgb());
    const QRgb windowColor = window.palette().color(QPalette::Window).rgb();
    // Two corners of the arrow part. Without the pointer over the button the window's own colour
    // shows through there.
    EXPECT_EQ(face.pixel(kWidth - 1, 0), windowColor) << "no frame on the arrow part";
    EXPECT_EQ(face.pixel(kArrowLeft, kHeight - 1), windowColor);
}

TEST_F(ArrowButtonTest, ScreenshotShowsTheLooks)
{
    QPixmap glyph(16, 16);
    glyph.fill(Qt::white);
    {
        // The block ends the painter before the pixmap is used.
        QPainter painter(&glyph);
        painter.fillRect(2, 3, 12, 10, QColor(0, 0, 160));
        painter.fillRect(4, 5, 8, 2, Qt::yellow);
    }
    QWidget strip;
    auto* row = new QHBoxLayout(&strip);
    const auto add = [&](const QString& caption) {
        // Owned by the strip, which deletes it.
        auto* shown = new TArrowButton(&strip);
        shown->setFixedSize(113, 25);
        shown->SetCaption(caption);
        row->addWidget(shown);
        return shown;
    };
    add(QStringLiteral("View &Examples"));
    add(QStringLiteral("Disabled"))->setEnabled(false);
    auto* withGlyph = add(QStringLiteral("Glyph"));
    withGlyph->SetGlyph(glyph);
    auto* disabledGlyph = add(QStringLiteral("Glyph"));
    disabledGlyph->SetGlyph(glyph);
    disabledGlyph->setEnabled(false);
    auto* exclusive = add(QStringLiteral("Down"));
    exclusive->SetGroupIndex(7);
    exclusive->SetDown(true);
    auto* flatDown = add(QStringLiteral("Flat down"));
    flatDown->SetFlat(true);
    // The index must not be 0, or SetDown has no effect, and it must differ from 7, because both
    // buttons have the strip as parent and one would release the other.
    flatDown->SetGroupIndex(8);
    flatDown->SetDown(true);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    // The picture is for people to look at; no pixel is compared here.
    testing::SaveScreenshot(strip, QStringLiteral("ArrowButton"));
}

} // namespace
} // namespace quillory
