/*
 * Opens the effects dialog in a real window, operates it with simulated mouse and key input, and
 * checks what ends up in one TEffectSettings record. The fixture owns both the record and the
 * dialog; helpers find controls by object name, and the tests compare control state with the
 * record before and after the dialog closes. Many choices reach the record at once, while the
 * duration boxes are copied when OK is pressed, so tests often look at the record on both sides of
 * PressOK. Creating a dialog also writes defaults into the record, so a test that needs its own
 * starting values sets them and then reopens, or sets them after opening. Tables of member
 * pointers let one test body cover several fields or lists, and parameterized suites repeat bodies
 * for each way of cancelling, each transition list and each duration.
 */
#include "ui/FormDHTML.h"

#include "cli/CommandLine.h"
#include "components/ColorCombo.h"
#include "components/UpDown.h"
#include "engine/settings/EffectSettings.h"
#include "tests/components/Screenshot.h"
#include "tests/support/TableCase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace quillory {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The sheets of the tab control, in order.
enum Sheet { kLinks, kTrans, kPicTrans, kAnimation };

// Returns the item texts in list order as standard strings, so that the gmock matchers can compare
// a whole list at once and print it on failure. An empty list gives an empty vector.
std::vector<std::string> Items(const QComboBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.count(); ++i) {
        items.push_back(list.itemText(i).toStdString());
    }
    return items;
}

/// Opens the dialog on a settings record and drives its controls the way a
/// user does: mouse clicks and key presses on the shown window.
class EffectsDialog : public ::testing::Test {
protected:
    // If an ASSERT inside Open fails during SetUp, GoogleTest skips the test body, so no test runs
    // on a window that never appeared.
    void SetUp() override { Open(); }

    void Open()
    {
        // The dialog works on settings_ itself, not on a copy: tests read its changes from that
        // member while the window is still open.
        dialog_ = std::make_unique<TfrmDHTML>(settings_);
        dialog_->show();
        // Clicks are aimed at coordinates taken from the laid-out controls, so the window has to
        // be on screen before a test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
    }

    /// Closes the shown dialog and opens a fresh one, as the wizard does.
    void Reopen()
    {
        // The old dialog must be gone before the new one is built. Assigning in Open alone would
        // construct the new dialog first and destroy the old one afterwards, with both attached to
        // the same record for a while.
        dialog_.reset();
        Open();
    }

    // Finds a control by object name at any depth below the window, so controls on the sheets and
    // on the panel need no path. The type is part of the search: a control with the right name but
    // another class is not found either.
    template <class Widget>
    Widget& Control(const char* name) const
    {
        auto* widget = dialog_->findChild<Widget*>(QString::fromLatin1(name));
        // An ASSERT can't be used here because it needs a function returning void. The exception
        // ends the test and names the missing control, where a null pointer would crash it.
        if (widget == nullptr) {
            throw std::logic_error(std::string("no control ") + name);
        }
        return *widget;
    }

    QComboBox& List(const char* name) const { return Control<QComboBox>(name); }
    QCheckBox& Box(const char* name) const { return Control<QCheckBox>(name); }

    // Switches sheets by clicking the tab caption. The enum value serves as the tab index, so the
    // order of Sheet must match the order of the pages.
    void ShowSheet(Sheet sheet) const
    {
        QTabBar& tabs = *Control<QTabWidget>("pgTabs").tabBar();
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(sheet).center());
        ASSERT_EQ(Control<QTabWidget>("pgTabs").currentIndex(), sheet);
    }

    /// Opens the list with F4 and clicks @p item in it. (A click that opens
    /// the list makes it ignore a second click that follows within the
    /// double-click time, which a test would have to wait out.)
    static void PickWithMouse(QComboBox& list, int item)
    {
        // F4 is sent to the list itself, and the steps after it depend on the popup having opened.
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_F4);
        QAbstractItemView& view = *list.view();
        ASSERT_TRUE(view.isVisible());
        const QModelIndex index = list.model()->index(item, 0);
        // A row outside the visible part of the popup has a rectangle outside the viewport, and a
        // click at its centre would miss. Scrolling comes first so that even item 24 of a
        // transition list can be hit.
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        // The click must both close the popup and select the row. Checking both here keeps a
        // missed click from showing up later as a wrong setting.
        ASSERT_FALSE(view.isVisible());
        ASSERT_EQ(list.currentIndex(), item);
    }

    /// Gives the list the focus and presses @p key on it.
    static void PressOn(QComboBox& list, Qt::Key key)
    {
        // With the popup closed, Down moves the selection by one item and Home or End jumps to the
        // first or last. The dialog treats this as a pick by the user, just like a click in the
        // popup.
        list.setFocus();
        QTest::keyClick(&list, key);
    }

    /// Clicks the box where its tick mark is drawn.
    static void Click(QCheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2)); }

    // The dialog object stays alive after the click; it is only hidden. Tests can therefore still
    // ask dialog_ for isVisible() afterwards.
    void PressOK() const { QTest::mouseClick(&Control<QPushButton>("btnOK"), Qt::LeftButton); }
    void PressCancel() const { QTest::mouseClick(&Control<QPushButton>("btnCancel"), Qt::LeftButton); }

    // Declared before dialog_ because members are destroyed in reverse order: the dialog goes
    // first, while the record it refers to still exists. The record also survives Reopen, carrying
    // values from one opening to the next.
    TEffectSettings settings_;
    std::unique_ptr<TfrmDHTML> dialog_;
};

// --- The window and its controls ---------------------------------------------

TEST_F(EffectsDialog, IsAFixedSizeWindowCaptionedDynamicHtmlOptionsWithoutMaximizeButton)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Dynamic HTML Options"));
    EXPECT_EQ(dialog_->size(), QSize(385, 178));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(dialog_->minimumSize(), QSize(385, 178));
    EXPECT_EQ(dialog_->maximumSize(), QSize(385, 178));
    EXPECT_EQ(dialog_->pos(), QPoint(254, 116));
    const Qt::WindowFlags flags = dialog_->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(dialog_->font().pointSize(), 8);
}

TEST_F(EffectsDialog, OpensOnTheLinksSheetOfFourSheets)
{
    const QTabWidget& tabs = Control<QTabWidget>("pgTabs");
    ASSERT_EQ(tabs.count(), 4);
    EXPECT_EQ(tabs.currentIndex(), kLinks);
    // Position in these two arrays is the page index, which is also the Sheet value that ShowSheet
    // uses. A reordered page would fail here first.
    const char* const names[] = {"tbLinks", "tbTrans", "tbPicTrans", "tbAnimation"};
    const char* const captions[] = {"Links", "Page Transition", "Image Transitions", "Animation"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs.widget(i)->objectName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(tabs.tabText(i), QString::fromLatin1(captions[i]));
    }
}

TEST_F(EffectsDialog, EveryTabCaptionShowsWholeWithoutScrolling)
{
    const QTabBar& tabs = *Control<QTabWidget>("pgTabs").tabBar();
    // QRect::right() is the last pixel inside the rectangle, hence the minus one: in a bar 280
    // pixels wide the last tab may reach pixel 279.
    EXPECT_LE(tabs.tabRect(3).right(), tabs.width() - 1);
    // The tool buttons inside a tab bar are its scroll arrows, which appear when the tabs don't
    // fit.
    for (const QToolButton* scroll : tabs.findChildren<QToolButton*>()) {
        EXPECT_FALSE(scroll->isVisible()) << scroll->objectName().toStdString();
    }
    for (int i = 0; i < tabs.count(); ++i) {
        // Measured with the bar's own font, so the check follows whatever font the desktop
        // supplies.
        const QFontMetrics metrics(tabs.font());
        EXPECT_GE(tabs.tabRect(i).width(), metrics.horizontalAdvance(tabs.tabText(i))) << i;
    }
}

// The rectangle is given as x, y, width and height, not as two corners: {296, 16, 81, 25} starts
// at x 296 and is 81 wide.
struct Placement {
    const char* name;
    QRect geometry;
};

// Places relative to the control's parent: the window, a sheet or the panel.
constexpr Placement kPlacements[] = {
    {"pgTabs", {1, 16, 288, 161}},
    {"btnOK", {296, 16, 81, 25}},
    {"btnCancel", {296, 48, 81, 25}},
    {"cboSize", {8, 24, 89, 21}},
    {"cboColor", {112, 24, 121, 22}},
    {"cbFontWeight", {8, 72, 89, 21}},
    {"cbStyle", {112, 72, 81, 21}},
    {"cboTransList", {8, 24, 121, 21}},
    {"cboExitTrans", {8, 72, 121, 21}},
    {"udEnterDur", {193, 24, 11, 21}},
    {"txtEnterDur", {168, 24, 25, 21}},
    {"txtExitDur", {168, 72, 25, 21}},
    {"udExitDur", {193, 72, 11, 21}},
    {"cboOtherTrans", {8, 24, 121, 21}},
    {"txtOtherDur", {168, 24, 25, 21}},
    {"UpDown3", {193, 24, 11, 21}},
    {"Panel1", {8, 72, 257, 41}},
    {"Label6", {40, 8, 209, 25}},
    {"cboAnimation", {16, 32, 161, 21}},
    {"chkAniHeadings", {24, 64, 97, 17}},
    {"chkAniImages", {24, 88, 161, 17}},
};

TEST_F(EffectsDialog, EveryControlStandsAtItsPlaceAndSize)
{
    for (const Placement& placement : kPlacements) {
        QRect expected = placement.geometry;
        // A text that wraps takes the lines the desktop's font needs.
        const auto* label = qobject_cast<const QLabel*>(&Control<QWidget>(placement.name));
        // Only the height may grow, and never below the table value. If Label6, listed as 209 by
        // 25, needs 39 pixels for its lines at width 209, then 39 is expected; if it needs 13, the
        // expected height stays 25.
        if (label != nullptr && label->wordWrap())
            expected.setHeight(std::max(expected.height(), label->heightForWidth(expected.width())));
        EXPECT_EQ(Control<QWidget>(placement.name).geometry(), expected) << placement.name;
    }
}

struct Caption {
    const char* name;
    const char* text;
};

// Holds QLabel controls only, since the loop looks each name up as a QLabel and a button or box in
// here would throw. Buttons and boxes are checked one by one after the loop.
constexpr Caption kLabelCaptions[] = {
    {"lblSize", "Size:"},
    {"lblColor", "Color:"},
    {"Label4", "Font Weight"},
    {"Label5", "Style"},
    {"lblTransCbo", "Transition List on Enter"},
    {"Label1", "Transition List on Exit"},
    {"lblEnterDur", "Duration"},
    {"lblExitDur", "Duration"},
    {"Label2", "Transition"},
    {"Label3", "Duration"},
    {"Label7", "Note:"},
    {"Label6", "If Image transition is on animation for Images will be disabled"},
    {"lblAni", "Animation Style"},
};

TEST_F(EffectsDialog, LabelsButtonsAndBoxesCarryTheirCaptionsAndHints)
{
    for (const Caption& caption : kLabelCaptions) {
        EXPECT_EQ(Control<QLabel>(caption.name).text(), QString::fromLatin1(caption.text)) << caption.name;
    }
    EXPECT_TRUE(Control<QLabel>("Label6").wordWrap());
    // The ampersand is part of the stored text and marks the letter used with Alt, so it belongs
    // in the expected string.
    EXPECT_EQ(Control<QPushButton>("btnOK").text(), QStringLiteral("&OK"));
    EXPECT_EQ(Control<QPushButton>("btnCancel").text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(Box("chkAniHeadings").text(), QStringLiteral("Headings"));
    EXPECT_EQ(Box("chkAniImages").text(), QStringLiteral("Images <IMG SRC>"));
    EXPECT_EQ(Box("chkAniHeadings").toolTip(), QStringLiteral("Animate all Headings"));
    EXPECT_EQ(Box("chkAniImages").toolTip(), QStringLiteral("Animate all Images"));
    EXPECT_EQ(List("cboOtherTrans").toolTip(), QStringLiteral("Image Transition"));
}

TEST_F(EffectsDialog, ListsHoldTheirItemsAfterCreation)
{
    std::vector<std::string> sizes{"normal"};
    // Gives 47 even numbers from 8 to 100, which with "normal" makes 48 items. Item 3 is therefore
    // "12", which the size tests rely on.
    for (int size = 8; size <= 100; size += 2) {
        sizes.push_back(std::to_string(size));
    }
    EXPECT_THAT(Items(List("cboSize")), ElementsAreArray(sizes));
    EXPECT_THAT(Items(List("cboColor")),
        ElementsAre("None", "Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray", "Silver", "Red",
            "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"));
    auto& colors = Control<TColorCombo>("cboColor");
    // Colours hold blue in the high byte and red in the low byte: item 5, Navy, is 0x00800000 and
    // item 10, Red, is 0x000000FF. Other tests pick item 10 when they need Red.
    EXPECT_EQ(colors.ItemColor(0), 0x1FFFFFFF);
    EXPECT_EQ(colors.ItemColor(5), 0x00800000);
    EXPECT_EQ(colors.ItemColor(10), 0x000000FF);
    EXPECT_EQ(colors.ItemColor(16), 0x00FFFFFF);
    EXPECT_EQ(colors.ItemHeight(), 16);
    EXPECT_THAT(Items(List("cbFontWeight")),
        ElementsAre("normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600", "700", "800",
            "900"));
    EXPECT_THAT(Items(List("cbStyle")), ElementsAre("normal", "italic", "oblique"));
    EXPECT_THAT(Items(List("cboAnimation")),
        ElementsAre("Off", "Fly From Bottom", "Fly From Left", "Fly From Right", "Fly From Top",
            "Fly From Bottom-Left", "Fly From Bottom-Right", "Fly From Top-Left", "Fly From Top-Right",
            "Fly From Top-Right by Word", "Fly From Bottom-Right by Word", "Drop in by Word", "Spiral"));
    // The comparison is exact, so the trailing blanks in some captions count. Positions matter as
    // well: an item is stored as its position less one, so "Random" at position 24 becomes "23".
    const auto transitions = ElementsAre("None", "Box in", "Box out", "Circle in", "Circle out", "Wipe up",
        "Wipe down", "Wipe right ", "Wipe left ", "Vertical blinds", "Horizontal blinds", "Checkerboard across",
        "Checkerboard down", "Random dissolve ", "Split vertical in ", "Split vertical out ", "Split horizontal in",
        "Split horizontal out", "Strips left down ", "Strips left up ", "Strips right down", "Strips right up",
        "Random bars horizontal", "Random bars vertical", "Random");
    EXPECT_THAT(Items(List("cboTransList")), transitions);
    EXPECT_THAT(Items(List("cboExitTrans")), transitions);
    EXPECT_THAT(Items(List("cboOtherTrans")), transitions);
}

TEST_F(EffectsDialog, ControlsStartAsCreationLeavesThem)
{
    EXPECT_EQ(List("cboSize").currentText(), QStringLiteral("normal"));
    EXPECT_TRUE(List("cboSize").isEditable());
    // The starting colour, weight and animation are not the first items of their lists. Tests that
    // move with the arrow keys count from these selections.
    EXPECT_EQ(List("cboColor").currentText(), QStringLiteral("Navy"));
    EXPECT_EQ(List("cbFontWeight").currentText(), QStringLiteral("bolder"));
    EXPECT_EQ(List("cbStyle").currentIndex(), 0);
    EXPECT_EQ(List("cboTransList").currentIndex(), 0);
    EXPECT_EQ(List("cboExitTrans").currentIndex(), 0);
    EXPECT_EQ(List("cboOtherTrans").currentIndex(), 0);
    // Spiral, Headings unticked and Images ticked are the state from which the animation tests
    // start.
    EXPECT_EQ(List("cboAnimation").currentText(), QStringLiteral("Spiral"));
    EXPECT_TRUE(Box("chkAniHeadings").isEnabled());
    EXPECT_FALSE(Box("chkAniHeadings").isChecked());
    EXPECT_TRUE(Box("chkAniImages").isEnabled());
    EXPECT_TRUE(Box("chkAniImages").isChecked());
    for (const char* name : {"txtEnterDur", "txtExitDur", "txtOtherDur"}) {
        EXPECT_EQ(Control<QLineEdit>(name).text(), QStringLiteral("3")) << name;
        // Read-only blocks typing, but the number still changes through the Up and Down keys and
        // the arrow buttons.
        EXPECT_TRUE(Control<QLineEdit>(name).isReadOnly()) << name;
    }
    EXPECT_EQ(Control<QLineEdit>("txtOtherDur").maxLength(), 2);
    for (const char* name : {"udEnterDur", "udExitDur", "UpDown3"}) {
        const auto& spinner = Control<TUpDown>(name);
        EXPECT_EQ(spinner.minimum(), 0) << name;
        EXPECT_EQ(spinner.maximum(), 60) << name;
        EXPECT_EQ(spinner.singleStep(), 1) << name;
        EXPECT_EQ(spinner.position(), 3) << name;
        // Without wrapping, a step below 0 stays at 0 instead of jumping to 60; the duration tests
        // depend on this.
        EXPECT_FALSE(spinner.wrapping()) << name;
    }
    EXPECT_TRUE(Control<QPushButton>("btnOK").isDefault());
}

/// The control that holds the keyboard focus, named as the dialog names it.
QString FocusedControl()
{
    // Focus often sits on an inner part, such as the line edit of an editable list or the tab bar
    // inside the tab control. Climbing to the first parent whose name is not empty and not one of
    // Qt's own "qt_" names yields the name the dialog uses. Without any focus the result is an
    // empty string.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QStringLiteral("qt_"))) {
            return widget->objectName();
        }
    }
    return {};
}

TEST_F(EffectsDialog, OpensWithTheFocusOnTheTabs)
{
    EXPECT_EQ(FocusedControl(), QStringLiteral("pgTabs"));
}

TEST_F(EffectsDialog, TabKeyWalksTheSheetThenOkThenCancel)
{
    // One sheet and the controls that Tab should reach from the tab bar, in order. Each walk ends
    // at pgTabs again, which proves that the chain is closed and that hidden sheets take no part
    // in it.
    struct Walk {
        Sheet sheet;
        std::vector<std::string> order;
    };
    const Walk walks[] = {
        {kLinks, {"cboSize", "cboColor", "cbFontWeight", "cbStyle", "btnOK", "btnCancel", "pgTabs"}},
        {kTrans, {"cboTransList", "cboExitTrans", "txtEnterDur", "txtExitDur", "btnOK", "btnCancel", "pgTabs"}},
        {kPicTrans, {"cboOtherTrans", "txtOtherDur", "btnOK", "btnCancel", "pgTabs"}},
        {kAnimation, {"cboAnimation", "chkAniHeadings", "chkAniImages", "btnOK", "btnCancel", "pgTabs"}},
    };
    for (const Walk& walk : walks) {
        ShowSheet(walk.sheet);
        ASSERT_EQ(FocusedControl(), QStringLiteral("pgTabs"));
        std::vector<std::string> visited;
        for (std::size_t i = 0; i < walk.order.size(); ++i) {
            // The key goes to whatever has the focus at that moment, since each press moves it. A
            // fixed target would send later presses to the wrong control.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.push_back(FocusedControl().toStdString());
        }
        EXPECT_EQ(visited, walk.order) << "sheet " << walk.sheet;
    }
}

// --- Closing -----------------------------------------------------------------

TEST_F(EffectsDialog, OkAtOnceLeavesTheCreationValuesAndTheListsOfWeightAndStyle)
{
    // Marker values that creation does not use. They show that OK leaves the exit and image
    // transition numbers alone when nothing was picked, whereas the enter transition is written as
    // "0".
    settings_.ExitTrans = "7";
    settings_.OtherTrans = "9";
    Reopen();
    PressOK();
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(settings_.LinksOn);
    EXPECT_EQ(settings_.LinkSize, "normal");
    EXPECT_EQ(settings_.LinkColor, "Navy");
    EXPECT_EQ(settings_.FontWeight, "bolder");
    EXPECT_EQ(settings_.FontStyle, "normal");
    EXPECT_FALSE(settings_.EnterTransOn);
    EXPECT_EQ(settings_.EnterTrans, "0");
    EXPECT_EQ(settings_.EnterDur, "3");
    EXPECT_FALSE(settings_.ExitTransOn);
    EXPECT_EQ(settings_.ExitTrans, "7");
    EXPECT_EQ(settings_.ExitDur, "3");
    EXPECT_FALSE(settings_.OtherTransOn);
    EXPECT_EQ(settings_.OtherTrans, "9");
    EXPECT_EQ(settings_.OtherDur, "3");
    EXPECT_TRUE(settings_.AnimationOn);
    EXPECT_EQ(settings_.Animation, "spiral");
    EXPECT_FALSE(settings_.AniHeadings);
    EXPECT_TRUE(settings_.AniImages);
}

/// Every effect field of the settings, by name.
struct EffectField {
    // The name serves the failure messages and the stale text; the variant holds a pointer to
    // either a bool or a string member, so that one table can cover both kinds.
    const char* name;
    std::variant<bool TEffectSettings::*, std::string TEffectSettings::*> field;
};

// Both helpers below walk this table. A field that is not listed is neither filled nor compared,
// so a new effect field needs a row here to be covered.
const EffectField kEffectFields[] = {
    {"LinksOn", &TEffectSettings::LinksOn},
    {"LinkColor", &TEffectSettings::LinkColor},
    {"EnterTransOn", &TEffectSettings::EnterTransOn},
    {"ExitTransOn", &TEffectSettings::ExitTransOn},
    {"OtherTransOn", &TEffectSettings::OtherTransOn},
    {"AnimationOn", &TEffectSettings::AnimationOn},
    {"AniHeadings", &TEffectSettings::AniHeadings},
    {"AniImages", &TEffectSettings::AniImages},
    {"LinkSize", &TEffectSettings::LinkSize},
    {"EnterTrans", &TEffectSettings::EnterTrans},
    {"ExitTrans", &TEffectSettings::ExitTrans},
    {"OtherTrans", &TEffectSettings::OtherTrans},
    {"Animation", &TEffectSettings::Animation},
    {"EnterDur", &TEffectSettings::EnterDur},
    {"ExitDur", &TEffectSettings::ExitDur},
    {"OtherDur", &TEffectSettings::OtherDur},
    {"FontWeight", &TEffectSettings::FontWeight},
    {"FontStyle", &TEffectSettings::FontStyle},
};

/// Puts what an earlier run might have left into every effect field, so that
/// a field that nobody writes shows.
void FillWithStaleValues(TEffectSettings& settings, bool switches)
{
    for (const EffectField& field : kEffectFields) {
        std::visit(
            [&](auto member) {
                // The branch has to be chosen at compile time: the lambda is instantiated for both
                // member types, and assigning a string to a bool member would not compile.
                if constexpr (std::is_same_v<decltype(member), bool TEffectSettings::*>) {
                    settings.*member = switches;
                } else {
                    // Including the field name makes each text different, such as "stale
                    // LinkSize", so a value that ended up in the wrong field shows as well as one
                    // nobody wrote.
                    settings.*member = std::string("stale ") + field.name;
                }
            },
            field.field);
    }
}

/// Expects every effect field of @p actual to hold what @p expected holds.
void ExpectSameEffects(const TEffectSettings& actual, const TEffectSettings& expected)
{
    // Uses EXPECT, so one run reports all the fields that differ and not just the first.
    for (const EffectField& field : kEffectFields) {
        std::visit([&](auto member) { EXPECT_EQ(actual.*member, expected.*member) << field.name; }, field.field);
    }
}

TEST_F(EffectsDialog, OkAtOnceLeavesEveryEffectAsTheConverterWithoutOptionsHasIt)
{
    // A switch that nobody writes keeps its stale value and could match by luck. Running with both
    // false and true rules that out.
    for (const bool staleSwitches : {false, true}) {
        FillWithStaleValues(settings_, staleSwitches);
        Reopen();
        PressOK();
        ASSERT_FALSE(dialog_->isVisible());

        TEffectSettings converter;
        // Both records start from the same stale values. A field that neither side writes compares
        // equal, while a field written by just one side differs and fails.
        FillWithStaleValues(converter, staleSwitches);
        ParseCommandLine({"SOURCE", "DEST"}, converter);

        ExpectSameEffects(settings_, converter);
    }
}

TEST_F(EffectsDialog, ShownModallyItReturnsWhenOkIsPressed)
{
    // Removes the fixture's dialog so that only the one below works on the record.
    dialog_.reset();
    TfrmDHTML dialog(settings_);
    // exec() blocks until the dialog closes, so the click has to be queued beforehand. The zero
    // timer fires once exec() runs its event loop; without it the test would never get past that
    // call.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_EQ(settings_.FontWeight, "bolder");
}

TEST_F(EffectsDialog, EnterPressesOkFromTheControlsAndCancelWhenCancelHasTheFocus)
{
    for (const char* name : {"cboSize", "cboColor", "cbFontWeight", "cboTransList", "txtEnterDur", "chkAniImages",
             "btnCancel"}) {
        // An empty weight tells the two outcomes apart: OK writes "bolder", while Cancel leaves
        // the field empty.
        settings_.FontWeight.clear();
        Reopen();
        Control<QWidget>(name).setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog_->isVisible()) << name;
        EXPECT_EQ(settings_.FontWeight, std::string(name) == "btnCancel" ? "" : "bolder") << name;
    }
}

TEST_F(EffectsDialog, RulesRunOnlyForTheUsersPicksNotForSelectionsFromCode)
{
    // These values are set after the dialog has opened, because creation writes its own defaults
    // and would replace them. They differ from what the selections below would store, so a rule
    // that ran by mistake would show.
    settings_.EnterTransOn = true;
    settings_.LinkColor = "Teal";
    settings_.Animation = "flyTop";
    List("cboTransList").setCurrentIndex(0);
    List("cboColor").setCurrentIndex(10);
    List("cboAnimation").setCurrentIndex(0);
    List("cboSize").setEditText(QStringLiteral("40"));
    EXPECT_TRUE(settings_.EnterTransOn);
    EXPECT_EQ(settings_.LinkColor, "Teal");
    EXPECT_EQ(settings_.Animation, "flyTop");
    EXPECT_EQ(settings_.LinkSize, "normal");
}

/// The three ways out that are not OK.
struct CancelWay {
    // The name becomes the last part of the test name, so it must consist of letters, digits and
    // underscores.
    const char* name;
    std::function<void(TfrmDHTML&)> close;
};

// Runs each of its tests once per way of closing, so the button, the Escape key and the close box
// are all held to the same result.
class EffectsDialogCancel : public EffectsDialog, public ::testing::WithParamInterface<CancelWay> {
protected:
    void Cancel() { GetParam().close(*dialog_); }
};

TEST_P(EffectsDialogCancel, AtOnceLeavesTheSettingsOfTheLastOk)
{
    // Each pick differs from the default: item 3 is "lighter", item 1 is "italic" and item 10 is
    // "Red". The Up key further down raises the enter duration from 3 to 4.
    PickWithMouse(List("cbFontWeight"), 3);
    PickWithMouse(List("cbStyle"), 1);
    PickWithMouse(List("cboColor"), 10);
    ShowSheet(kTrans);
    QTest::keyClick(&Control<QLineEdit>("txtEnterDur"), Qt::Key_Up);
    PressOK();
    ASSERT_EQ(settings_.EnterDur, "4");
    // A separate copy, needed because reopening changes settings_ in place.
    const TEffectSettings lastOk = settings_;
    Reopen();
    // Proves that the record really differs at this point. The comparison after Cancel then shows
    // that values were put back, not that they were never touched.
    ASSERT_EQ(settings_.LinkColor, "Navy") << "creation writes the defaults";
    Cancel();
    EXPECT_FALSE(dialog_->isVisible());
    ExpectSameEffects(settings_, lastOk);
    EXPECT_EQ(settings_.FontWeight, "lighter");
    EXPECT_EQ(settings_.FontStyle, "italic");
    EXPECT_EQ(settings_.LinkColor, "Red");
    EXPECT_EQ(settings_.EnterDur, "4");
}

TEST_P(EffectsDialogCancel, AtOnceLeavesEveryFieldAsItWasWhenTheDialogOpened)
{
    // Restoring a switch to a fixed value would pass for one starting value, so both are tried.
    for (const bool staleSwitches : {false, true}) {
        FillWithStaleValues(settings_, staleSwitches);
        const TEffectSettings before = settings_;
        Reopen();
        Cancel();
        ExpectSameEffects(settings_, before);
    }
}

TEST_P(EffectsDialogCancel, UndoesAChangeOfEveryField)
{
    FillWithStaleValues(settings_, false);
    const TEffectSettings before = settings_;
    Reopen();
    QLineEdit& sizeText = *List("cboSize").lineEdit();
    sizeText.setFocus();
    // Selects the whole text so that the typed digits replace "normal" instead of being added to
    // it.
    QTest::keyClick(&sizeText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&sizeText, "14");
    PickWithMouse(List("cboColor"), 10);
    PickWithMouse(List("cbFontWeight"), 0);
    PickWithMouse(List("cbStyle"), 2);
    ShowSheet(kTrans);
    PickWithMouse(List("cboTransList"), 4);
    PickWithMouse(List("cboExitTrans"), 6);
    QTest::keyClick(&Control<QLineEdit>("txtEnterDur"), Qt::Key_Up);
    QTest::keyClick(&Control<QLineEdit>("txtExitDur"), Qt::Key_Down);
    ShowSheet(kAnimation);
    PickWithMouse(List("cboAnimation"), 2);
    Click(Box("chkAniHeadings"));
    // The image transition comes last because picking one clears and disables the Images box and
    // switches animation off, which would disturb the animation steps before it.
    ShowSheet(kPicTrans);
    QTest::keyClick(&Control<QLineEdit>("txtOtherDur"), Qt::Key_Up);
    PickWithMouse(List("cboOtherTrans"), 8);
    // Confirms that the edits reached the record, since otherwise Cancel would have nothing to
    // undo. Item 8 of the image list is stored as "7", and animation item 2 as "flyLeft".
    ASSERT_EQ(settings_.LinkSize, "14");
    ASSERT_EQ(settings_.OtherTrans, "7");
    ASSERT_TRUE(settings_.AniHeadings);
    ASSERT_EQ(settings_.Animation, "flyLeft");
    Cancel();
    ExpectSameEffects(settings_, before);
}

// The closing function at the end builds the test names, so a failure shows at once which way out
// was used. Escape is sent to the focused control, as a real key press would be.
INSTANTIATE_TEST_SUITE_P(ByButtonEscapeOrCloseBox, EffectsDialogCancel,
    ::testing::Values(
        CancelWay{"CancelButton",
            [](TfrmDHTML& dialog) {
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
            }},
        CancelWay{"EscapeKey",
            [](TfrmDHTML&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        CancelWay{"CloseBox", [](TfrmDHTML& dialog) { dialog.close(); }}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(EffectsDialog, RedThenCancelKeepsTheColourOfBeforeAndReopeningShowsAndSetsNavy)
{
    // Values unlike the defaults: opening writes Navy and picking writes Red, so finding None
    // again after Cancel can only come from restoring.
    settings_.LinkColor = "None";
    settings_.LinksOn = false;
    Reopen();
    PickWithMouse(List("cboColor"), 10);
    EXPECT_EQ(settings_.LinkColor, "Red");
    PressCancel();
    EXPECT_EQ(settings_.LinkColor, "None");
    EXPECT_FALSE(settings_.LinksOn);
    Reopen();
    // The list shows Navy although the record held None: the dialog opens on its own defaults and
    // not on the stored colour.
    EXPECT_EQ(List("cboColor").currentText(), QStringLiteral("Navy"));
    EXPECT_EQ(settings_.LinkColor, "Navy");
}

// --- Links sheet -------------------------------------------------------------

TEST_F(EffectsDialog, ColourNoneSwitchesTheHoverOffAndAnyOtherColourOnAgain)
{
    PickWithMouse(List("cboColor"), 0);
    EXPECT_EQ(settings_.LinkColor, "None");
    EXPECT_FALSE(settings_.LinksOn);
    // Down moves from None, item 0, to Black, item 1, so this is the smallest step that turns the
    // hover on again.
    PressOn(List("cboColor"), Qt::Key_Down);
    EXPECT_EQ(settings_.LinkColor, "Black");
    EXPECT_TRUE(settings_.LinksOn);
}

TEST_F(EffectsDialog, ClearingTheSizeStoresNormalAndATypedSizeIsStoredAsTyped)
{
    QLineEdit& sizeText = *List("cboSize").lineEdit();
    sizeText.setFocus();
    QTest::keyClick(&sizeText, Qt::Key_A, Qt::ControlModifier);
    // Leaves the box empty. The record gets "normal" rather than an empty size.
    QTest::keyClick(&sizeText, Qt::Key_Backspace);
    EXPECT_EQ(settings_.LinkSize, "normal");
    QTest::keyClicks(&sizeText, "1");
    EXPECT_EQ(settings_.LinkSize, "1");
    // Two keys with different effects: "4" makes the text "14", which is stored, and "p" makes it
    // "14p", which is not a complete size, so the record stays at "14". The "x" that follows
    // completes "14px", which is stored.
    QTest::keyClicks(&sizeText, "4p");
    EXPECT_EQ(settings_.LinkSize, "14") << "a size on its way keeps the last whole one";
    QTest::keyClicks(&sizeText, "x");
    EXPECT_EQ(settings_.LinkSize, "14px");
    EXPECT_EQ(sizeText.text(), QStringLiteral("14px"));
}

TEST_F(EffectsDialog, TheSizeBoxRefusesWhatNoStyleSheetCanHold)
{
    QLineEdit& sizeText = *List("cboSize").lineEdit();
    sizeText.setFocus();
    QTest::keyClick(&sizeText, Qt::Key_A, Qt::ControlModifier);
    // Only the "1" gets through. The other characters could end a style rule, a quoted value or a
    // tag in the page, so the box drops them as they are typed.
    QTest::keyClicks(&sizeText, "1}</>{;\"");
    EXPECT_EQ(sizeText.text(), QStringLiteral("1"));
    EXPECT_EQ(settings_.LinkSize, "1");
}

TEST_F(EffectsDialog, PickingASizeStoresIt)
{
    // Items run "normal", "8", "10", "12", so item 3 is "12" and the Down key after it gives "14".
    PickWithMouse(List("cboSize"), 3);
    EXPECT_EQ(settings_.LinkSize, "12");
    PressOn(List("cboSize"), Qt::Key_Down);
    EXPECT_EQ(settings_.LinkSize, "14");
}

TEST_F(EffectsDialog, OkCopiesThePickedWeightAndStyle)
{
    PressOn(List("cbFontWeight"), Qt::Key_End);
    PickWithMouse(List("cbStyle"), 2);
    PressOK();
    EXPECT_EQ(settings_.FontWeight, "900");
    EXPECT_EQ(settings_.FontStyle, "oblique");
}

// --- Transition lists --------------------------------------------------------

struct TransitionList {
    // Ties a list to the sheet it stands on and to the two fields it writes: a switch and a number
    // kept as text.
    const char* list;
    Sheet sheet;
    bool TEffectSettings::*on;
    std::string TEffectSettings::*number;
    static constexpr auto kShownAs = &TransitionList::list;
};

class EffectsDialogTransitions : public EffectsDialog, public ::testing::WithParamInterface<TransitionList> { };

TEST_P(EffectsDialogTransitions, BoxInRandomThenNoneSwitchOffAndKeepTheLastNumber)
{
    const TransitionList& param = GetParam();
    ShowSheet(param.sheet);
    QComboBox& list = List(param.list);
    // The list starts at None, so one Down reaches item 1, stored as "0". Because "0" is a real
    // transition, None has to be told apart by the switch and not by the number.
    PressOn(list, Qt::Key_Down);
    EXPECT_EQ(list.currentText(), QStringLiteral("Box in"));
    EXPECT_EQ(settings_.*param.number, "0");
    EXPECT_TRUE(settings_.*param.on);
    PickWithMouse(list, 24);
    EXPECT_EQ(settings_.*param.number, "23");
    EXPECT_TRUE(settings_.*param.on);
    // Home returns to None, which turns the switch off but leaves "23" in the number field.
    PressOn(list, Qt::Key_Home);
    EXPECT_EQ(list.currentText(), QStringLiteral("None"));
    EXPECT_FALSE(settings_.*param.on);
    EXPECT_EQ(settings_.*param.number, "23");
}

TEST_P(EffectsDialogTransitions, EveryItemWritesItsPositionLessOne)
{
    const TransitionList& param = GetParam();
    ShowSheet(param.sheet);
    QComboBox& list = List(param.list);
    // Starts at 1 because None has no number. The list begins at item 0 and each Down moves by
    // one, so after the press in round 5 the selection is item 5 and the record holds "4". The
    // last round ends on Random.
    for (int item = 1; item < list.count(); ++item) {
        PressOn(list, Qt::Key_Down);
        EXPECT_EQ(settings_.*param.number, std::to_string(item - 1));
    }
    EXPECT_EQ(list.currentText(), QStringLiteral("Random"));
}

INSTANTIATE_TEST_SUITE_P(EnterExitAndImage, EffectsDialogTransitions,
    ::testing::Values(
        TransitionList{"cboTransList", kTrans, &TEffectSettings::EnterTransOn, &TEffectSettings::EnterTrans},
        TransitionList{"cboExitTrans", kTrans, &TEffectSettings::ExitTransOn, &TEffectSettings::ExitTrans},
        TransitionList{"cboOtherTrans", kPicTrans, &TEffectSettings::OtherTransOn, &TEffectSettings::OtherTrans}),
    [](const auto& instance) { return std::string(instance.param.list); });

// --- Durations ---------------------------------------------------------------

struct Duration {
    // The text box, the arrow control beside it, and the field that receives the text on OK.
    const char* edit;
    const char* spinner;
    Sheet sheet;
    std::string TEffectSettings::*field;
    static constexpr auto kShownAs = &Duration::edit;
};

class EffectsDialogDurations : public EffectsDialog, public ::testing::WithParamInterface<Duration> {
protected:
    // Finds one of the two small buttons inside the arrow control by the direction it shows. It
    // throws because it returns a reference and has nothing to give back when none matches.
    QToolButton& Arrow(Qt::ArrowType arrow) const
    {
        for (QToolButton* button : Control<TUpDown>(GetParam().spinner).findChildren<QToolButton*>()) {
            if (button->arrowType() == arrow) {
                return *button;
            }
        }
        throw std::logic_error("no such arrow");
    }
};

TEST_P(EffectsDialogDurations, KeysStopAtSixtyAndOkCopiesTheText)
{
    const Duration& param = GetParam();
    ShowSheet(param.sheet);
    QLineEdit& edit = Control<QLineEdit>(param.edit);
    edit.setFocus();
    // Starting from 3, the limit is reached after 57 presses; the remaining 13 must have no
    // effect.
    for (int i = 0; i < 70; ++i) {
        QTest::keyClick(&edit, Qt::Key_Up);
    }
    EXPECT_EQ(edit.text(), QStringLiteral("60"));
    // The arrow button must obey the same limit as the keys, so it is tried while the value is
    // already at 60.
    QTest::mouseClick(&Arrow(Qt::UpArrow), Qt::LeftButton);
    EXPECT_EQ(edit.text(), QStringLiteral("60"));
    // The box shows 60 but the record still holds 3: durations are copied when OK is pressed, not
    // while they change.
    EXPECT_EQ(settings_.*param.field, "3");
    PressOK();
    EXPECT_EQ(settings_.*param.field, "60");
}

TEST_P(EffectsDialogDurations, ArrowsStopAtZero)
{
    const Duration& param = GetParam();
    ShowSheet(param.sheet);
    // Three clicks bring 3 down to 0; the two extra ones show that the value neither goes negative
    // nor wraps to 60.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(&Arrow(Qt::DownArrow), Qt::LeftButton);
    }
    EXPECT_EQ(Control<QLineEdit>(param.edit).text(), QStringLiteral("0"));
    PressOK();
    EXPECT_EQ(settings_.*param.field, "0");
}

TEST_P(EffectsDialogDurations, TypingIntoTheBoxChangesNothing)
{
    const Duration& param = GetParam();
    ShowSheet(param.sheet);
    QLineEdit& edit = Control<QLineEdit>(param.edit);
    edit.setFocus();
    // Tries a digit, a letter and then Backspace, so both adding and deleting are shown to be
    // blocked.
    QTest::keyClicks(&edit, "7a");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("3"));
}

INSTANTIATE_TEST_SUITE_P(EnterExitAndImage, EffectsDialogDurations,
    ::testing::Values(Duration{"txtEnterDur", "udEnterDur", kTrans, &TEffectSettings::EnterDur},
        Duration{"txtExitDur", "udExitDur", kTrans, &TEffectSettings::ExitDur},
        Duration{"txtOtherDur", "UpDown3", kPicTrans, &TEffectSettings::OtherDur}),
    [](const auto& instance) { return std::string(instance.param.edit); });

// --- Image transitions and animation -----------------------------------------

TEST_F(EffectsDialog, ImageTransitionClearsAndDisablesImagesAndSwitchesAnimationOffEvenWithHeadings)
{
    ShowSheet(kAnimation);
    // Headings are ticked first to show that they don't keep animation on when an image transition
    // is picked.
    Click(Box("chkAniHeadings"));
    ASSERT_TRUE(settings_.AniHeadings);
    ShowSheet(kPicTrans);
    PickWithMouse(List("cboOtherTrans"), 3);
    EXPECT_EQ(settings_.OtherTrans, "2");
    EXPECT_TRUE(settings_.OtherTransOn);
    EXPECT_FALSE(Box("chkAniImages").isChecked());
    EXPECT_FALSE(Box("chkAniImages").isEnabled());
    EXPECT_FALSE(settings_.AniImages);
    EXPECT_FALSE(settings_.AnimationOn);
    EXPECT_TRUE(settings_.AniHeadings);

    ShowSheet(kAnimation);
    // The first click unticks Headings and the second ticks it again. Ticking switches animation
    // back on even though the image transition is still in force.
    Click(Box("chkAniHeadings"));
    Click(Box("chkAniHeadings"));
    EXPECT_TRUE(settings_.AnimationOn);
    EXPECT_TRUE(settings_.AniHeadings);
}

TEST_F(EffectsDialog, AnimationItemAfterAnImageTransitionSwitchesAnimationOnButLeavesImagesDisabled)
{
    ShowSheet(kPicTrans);
    PickWithMouse(List("cboOtherTrans"), 1);
    ASSERT_FALSE(settings_.AnimationOn);
    ShowSheet(kAnimation);
    // Picking an animation turns the switch on again, but the Images box stays disabled for as
    // long as an image transition is selected.
    PickWithMouse(List("cboAnimation"), 1);
    EXPECT_EQ(settings_.Animation, "flyBottom");
    EXPECT_TRUE(settings_.AnimationOn);
    EXPECT_FALSE(Box("chkAniImages").isEnabled());
}

TEST_F(EffectsDialog, NoneAfterAnImageTransitionEnablesImagesWithoutTickingThem)
{
    // The second round sets the animation to Off first, which by itself disables the Images box.
    // Going back to None enables the box in both rounds.
    for (const bool animationOff : {false, true}) {
        Reopen();
        if (animationOff) {
            ShowSheet(kAnimation);
            PickWithMouse(List("cboAnimation"), 0);
        }
        ShowSheet(kPicTrans);
        // Item 5 is stored as "4". Returning to None clears the switch and keeps that number.
        PickWithMouse(List("cboOtherTrans"), 5);
        PickWithMouse(List("cboOtherTrans"), 0);
        EXPECT_FALSE(settings_.OtherTransOn);
        EXPECT_EQ(settings_.OtherTrans, "4");
        EXPECT_TRUE(Box("chkAniImages").isEnabled()) << "animation off: " << animationOff;
        EXPECT_FALSE(Box("chkAniImages").isChecked());
        EXPECT_FALSE(settings_.AniImages);
        ShowSheet(kAnimation);
        // A real click proves that the box works again; ticking it also switches animation on,
        // even in the round where the animation list stands at Off.
        Click(Box("chkAniImages"));
        EXPECT_TRUE(settings_.AniImages);
        EXPECT_TRUE(settings_.AnimationOn);
    }
}

TEST_F(EffectsDialog, OffSwitchesAnimationOffClearsAndDisablesBothBoxesAndKeepsTheName)
{
    ShowSheet(kAnimation);
    // Images is ticked from the start, so ticking Headings as well gives Off two boxes to clear.
    Click(Box("chkAniHeadings"));
    PressOn(List("cboAnimation"), Qt::Key_Home);
    EXPECT_EQ(List("cboAnimation").currentText(), QStringLiteral("Off"));
    EXPECT_FALSE(settings_.AnimationOn);
    EXPECT_EQ(settings_.Animation, "spiral");
    for (const char* name : {"chkAniHeadings", "chkAniImages"}) {
        EXPECT_FALSE(Box(name).isChecked()) << name;
        EXPECT_FALSE(Box(name).isEnabled()) << name;
    }
    // The boxes' rules ran although the boxes were disabled.
    EXPECT_FALSE(settings_.AniHeadings);
    // Both fields follow their boxes to false, so no ticked state stays behind in the record once
    // animation is off.
    EXPECT_FALSE(settings_.AniImages);
}

TEST_F(EffectsDialog, AnItemAfterOffEnablesBothBoxesUntickedAndSwitchesAnimationOn)
{
    ShowSheet(kAnimation);
    // Off unticks and disables both boxes. The next pick enables them but does not bring the ticks
    // back, and animation still counts as on with neither box ticked.
    PickWithMouse(List("cboAnimation"), 0);
    PickWithMouse(List("cboAnimation"), 4);
    EXPECT_EQ(settings_.Animation, "flyTop");
    EXPECT_TRUE(settings_.AnimationOn);
    EXPECT_TRUE(Box("chkAniHeadings").isEnabled());
    EXPECT_TRUE(Box("chkAniImages").isEnabled());
    EXPECT_FALSE(Box("chkAniHeadings").isChecked());
    EXPECT_FALSE(Box("chkAniImages").isChecked());
}

TEST_F(EffectsDialog, DropInByWordAfterCreationDisablesImagesAndHeadingsThenSwitchOn)
{
    ShowSheet(kAnimation);
    // Item 11 animates by word, which clears and disables Images. As Headings is unticked too,
    // nothing is left to animate and the switch goes off until Headings is ticked.
    PickWithMouse(List("cboAnimation"), 11);
    EXPECT_EQ(settings_.Animation, "dropWord");
    EXPECT_FALSE(Box("chkAniImages").isChecked());
    EXPECT_FALSE(Box("chkAniImages").isEnabled());
    EXPECT_FALSE(settings_.AnimationOn);
    EXPECT_FALSE(settings_.AniImages);
    EXPECT_FALSE(settings_.AniHeadings);
    Click(Box("chkAniHeadings"));
    EXPECT_TRUE(settings_.AniHeadings);
    EXPECT_TRUE(settings_.AnimationOn);
}

TEST_F(EffectsDialog, ByWordItemWithHeadingsTickedKeepsAnimationOn)
{
    ShowSheet(kAnimation);
    Click(Box("chkAniHeadings"));
    // Unticking Images switches animation off even though Headings is ticked. This gives the pick
    // below an off state to start from.
    Click(Box("chkAniImages"));
    ASSERT_FALSE(settings_.AnimationOn);
    // Item 9 is also a by-word item, but with Headings ticked there is something to animate, so
    // the switch goes on while Images is disabled.
    PickWithMouse(List("cboAnimation"), 9);
    EXPECT_EQ(settings_.Animation, "flyTopRightWord");
    EXPECT_TRUE(settings_.AnimationOn);
    EXPECT_TRUE(settings_.AniHeadings);
    EXPECT_FALSE(Box("chkAniImages").isEnabled());
}

TEST_F(EffectsDialog, FlyFromLeftWithHeadingsOnlyEnablesImagesOnlyWhenNoImageTransition)
{
    // 0 stands for no image transition and skips the pick; 7 is an ordinary item of that list.
    // Only the first case may leave the Images box enabled.
    for (const int imageTransition : {0, 7}) {
        Reopen();
        if (imageTransition != 0) {
            ShowSheet(kPicTrans);
            PickWithMouse(List("cboOtherTrans"), imageTransition);
        }
        ShowSheet(kAnimation);
        Click(Box("chkAniHeadings"));
        // With an image transition the box is already unticked and disabled. Without one it is
        // still ticked from creation and needs the click, so both rounds reach the animation pick
        // with Headings alone.
        if (Box("chkAniImages").isChecked()) {
            Click(Box("chkAniImages"));
        }
        PickWithMouse(List("cboAnimation"), 2);
        EXPECT_EQ(settings_.Animation, "flyLeft");
        EXPECT_TRUE(settings_.AnimationOn);
        EXPECT_TRUE(settings_.AniHeadings);
        EXPECT_EQ(Box("chkAniImages").isEnabled(), imageTransition == 0) << "image transition " << imageTransition;
        EXPECT_FALSE(Box("chkAniImages").isChecked());
    }
}

TEST_F(EffectsDialog, UntickingImagesWithHeadingsTickedSwitchesAnimationOff)
{
    ShowSheet(kAnimation);
    Click(Box("chkAniHeadings"));
    ASSERT_TRUE(settings_.AnimationOn);
    // Unticking Images turns the switch off regardless of Headings, although Headings stays ticked
    // in both the box and the record.
    Click(Box("chkAniImages"));
    EXPECT_FALSE(settings_.AniImages);
    EXPECT_TRUE(settings_.AniHeadings);
    EXPECT_FALSE(settings_.AnimationOn);
}

TEST_F(EffectsDialog, SpaceKeyTicksTheFocusedBox)
{
    ShowSheet(kAnimation);
    Box("chkAniHeadings").setFocus();
    QTest::keyClick(&Box("chkAniHeadings"), Qt::Key_Space);
    EXPECT_TRUE(settings_.AniHeadings);
    EXPECT_TRUE(settings_.AnimationOn);
}

TEST_F(EffectsDialog, DisabledBoxIgnoresTheMouse)
{
    ShowSheet(kAnimation);
    // Off is used here because it disables both boxes. The click that follows lands on a disabled
    // box and must change neither the box nor the record.
    PickWithMouse(List("cboAnimation"), 0);
    Click(Box("chkAniHeadings"));
    EXPECT_FALSE(Box("chkAniHeadings").isChecked());
    EXPECT_FALSE(settings_.AniHeadings);
}

// --- Pictures for a person to look at -----------------------------------------

TEST_F(EffectsDialog, ScreenshotOfEverySheet)
{
    // Indexed by the Sheet value, so the order of the names must follow the enum.
    const char* const names[] = {"EffectsDialog-Links", "EffectsDialog-PageTransition",
        "EffectsDialog-ImageTransitions", "EffectsDialog-Animation"};
    for (const Sheet sheet : {kLinks, kTrans, kPicTrans, kAnimation}) {
        ShowSheet(sheet);
        // Nothing is compared with a stored picture; the test fails only if a sheet can't be shown
        // or an error is raised while saving.
        testing::SaveScreenshot(*dialog_, QString::fromLatin1(names[sheet]));
    }
}

TEST_F(EffectsDialog, ScreenshotOfTheOpenAnimationListWithTheLongestItemPicked)
{
    ShowSheet(kAnimation);
    QComboBox& list = List("cboAnimation");
    // Item 10 is "Fly From Bottom-Right by Word", the longest caption, so a list that is too
    // narrow would show it cut off.
    PickWithMouse(list, 10);
    testing::SaveScreenshot(*dialog_, QStringLiteral("EffectsDialog-LongestAnimation"));
    QTest::keyClick(&list, Qt::Key_F4);
    // The open list is a window of its own, so a picture of the dialog would not contain it.
    testing::SaveScreenshot(*list.view()->window(), QStringLiteral("EffectsDialog-AnimationList"));
    // Escape has to close just the list here. If the key reached the dialog, it would cancel it,
    // which the check below would reveal.
    QTest::keyClick(list.view(), Qt::Key_Escape);
    EXPECT_TRUE(dialog_->isVisible());
}

} // namespace
} // namespace quillory
