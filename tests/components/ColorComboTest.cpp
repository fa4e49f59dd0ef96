/*
 * Checks a combo box that lists named colours with a swatch beside each: the order of its items
 * under three kinds of sorting, selection by colour, the painting of an item and the signal for a
 * user's choice. Most tests fill a combo and read the names back from top to bottom, which shows
 * order and content at once. Painting is checked by calling the list's delegate on an image,
 * without opening the list. The event tests need a shown combo with the focus and a spy that tells
 * choices of the user from changes by code.
 */
#include "components/ColorCombo.h"
#include "tests/components/Screenshot.h"
#include "tests/support/TableCase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory {
namespace {

using ::testing::ElementsAre;

// The lowest byte is red and the third is blue, so 0x000000FF is red and 0x00FF0000 is blue. The
// value is signed, and sorting by colour depends on that.
struct NamedColor {
    const char* name;
    std::int32_t value;
};

// The colours of the effects dialog, in the order it adds them.
constexpr NamedColor kDialogColors[] = {
    {"None", 0x1FFFFFFF}, {"Black", 0x00000000}, {"Maroon", 0x00000080}, {"Green", 0x00008000},
    {"Olive", 0x00008080}, {"Navy", 0x00800000}, {"Purple", 0x00800080}, {"Teal", 0x00808000},
    {"Gray", 0x00808080}, {"Silver", 0x00C0C0C0}, {"Red", 0x000000FF}, {"Lime", 0x0000FF00},
    {"Yellow", 0x0000FFFF}, {"Blue", 0x00FF0000}, {"Fuchsia", 0x00FF00FF}, {"Aqua", 0x00FFFF00},
    {"White", 0x00FFFFFF},
};

// Reads the items in the order shown, so a comparison covers sorting too.
std::vector<std::string> Names(const TColorCombo& combo)
{
    std::vector<std::string> names;
    for (int i = 0; i < combo.count(); ++i)
        names.push_back(combo.itemText(i).toStdString());
    return names;
}

// In an unsorted combo the items keep their places in the table. Tests use them by index: 5 is
// Navy, 6 is Purple and 10 is Red.
void AddDialogColors(TColorCombo& combo)
{
    for (const auto& color : kDialogColors)
        combo.AddColor(QString::fromLatin1(color.name), color.value);
}

TEST(ColorCombo, StartsWithTheComponentDefaults)
{
    TColorCombo combo;
    EXPECT_EQ(combo.ColorWidth(), 18);
    EXPECT_EQ(combo.ItemHeight(), 16);
    EXPECT_EQ(combo.SortBy(), TSortBy::ccsUnsorted);
    EXPECT_EQ(combo.Version(), QStringLiteral("1.00.00"));
    EXPECT_EQ(combo.maxVisibleItems(), 8);
    EXPECT_FALSE(combo.isEditable());
}

TEST(ColorCombo, EmptyListAnswersNoNameAndMinusOne)
{
    TColorCombo combo;
    EXPECT_EQ(combo.SelectedName(), QString());
    // With nothing selected the colour is -1, which none of the dialog's colours has.
    EXPECT_EQ(combo.SelectedColor(), -1);
}

TEST(ColorCombo, AddingItemsSelectsNothing)
{
    TColorCombo combo;
    AddDialogColors(combo);
    // A plain QComboBox selects the first item added to an empty list; this one has to stay at -1.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.SelectedName(), QString());
    EXPECT_EQ(combo.SelectedColor(), -1);
}

// Items are added one by one with the sort already set, so each has to find its place on
// insertion.
struct InsertionCase {
    const char* name;
    TSortBy sortBy;
    std::vector<NamedColor> added;
    std::vector<std::string> expected;
};

class ColorComboInsertion : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(ColorComboInsertion, PutsEachNewItemWhereTheSortSays)
{
    TColorCombo combo;
    combo.SetSortBy(GetParam().sortBy);
    for (const auto& color : GetParam().added)
        combo.AddColor(QString::fromLatin1(color.name), color.value);
    EXPECT_EQ(Names(combo), GetParam().expected);
}

// Colours compare as signed numbers: 0x80000005 is negative and comes before black at 0, and
// 0x1FFFFFFF is above white at 0x00FFFFFF and comes last. An equal item goes after those already
// there. Names compare without regard to case; otherwise "Greenish" would come before "green", as
// capitals have the lower codes.
INSTANTIATE_TEST_SUITE_P(Cases, ColorComboInsertion,
    ::testing::Values(
        InsertionCase{"UnsortedKeepsTheOrderOfAdding", TSortBy::ccsUnsorted,
            {{"White", 0x00FFFFFF}, {"Black", 0}}, {"White", "Black"}},
        InsertionCase{"ByColourPutsBlackBeforeWhiteNoneLastAndSystemColoursFirst", TSortBy::ccsColor,
            {{"White", 0x00FFFFFF}, {"Black", 0}, {"None", 0x1FFFFFFF},
                {"Window", static_cast<std::int32_t>(0x80000005u)}},
            {"Window", "Black", "White", "None"}},
        InsertionCase{"EqualColoursKeepTheOrderOfAdding", TSortBy::ccsColor,
            {{"Red", 0xFF}, {"Scarlet", 0xFF}, {"Black", 0}, {"Crimson", 0xFF}},
            {"Black", "Red", "Scarlet", "Crimson"}},
        InsertionCase{"ByNamePutsAnotherLetterCaseDirectlyAfterItsTwin", TSortBy::ccsText,
            {{"Aqua", 0x00FFFF00}, {"Red", 0xFF}, {"AQUA", 0x00FFFF00}, {"Blue", 0x00FF0000}},
            {"Aqua", "AQUA", "Blue", "Red"}},
        InsertionCase{"ByNamePutsAPrefixFirst", TSortBy::ccsText, {{"Greenish", 1}, {"green", 2}},
            {"green", "Greenish"}}),
    [](const auto& insertion) { return std::string(insertion.param.name); });

TEST(ColorCombo, UnsortingLeavesTheColourOrderAndAppendsLaterItems)
{
    TColorCombo combo;
    combo.SetSortBy(TSortBy::ccsColor);
    combo.AddColor("White", 0x00FFFFFF);
    combo.AddColor("Black", 0);
    // Turning sorting off moves nothing: Black stays before White, and Gray goes to the end
    // although its value lies between them.
    combo.SetSortBy(TSortBy::ccsUnsorted);
    combo.AddColor("Gray", 0x00808080);
    EXPECT_THAT(Names(combo), ElementsAre("Black", "White", "Gray"));
}

TEST(ColorCombo, ResortingTheDialogColoursByNameKeepsNavySelected)
{
    TColorCombo combo;
    AddDialogColors(combo);
    // Navy is item 5 now and item 8 once sorted by name. The selection has to follow the item and
    // not the index.
    combo.setCurrentIndex(5);
    combo.SetSortBy(TSortBy::ccsText);
    EXPECT_THAT(Names(combo), ElementsAre("Aqua", "Black", "Blue", "Fuchsia", "Gray", "Green", "Lime", "Maroon",
                                  "Navy", "None", "Olive", "Purple", "Red", "Silver", "Teal", "White", "Yellow"));
    EXPECT_EQ(combo.SelectedName(), QStringLiteral("Navy"));
    EXPECT_EQ(combo.SelectedColor(), 0x00800000);
    EXPECT_EQ(combo.ItemColor(combo.findText("Red")), 0xFF) << "names and colours move together";
}

TEST(ColorCombo, ResortingByColourIsStableAndLeavesNoSelectionEmpty)
{
    TColorCombo combo;
    combo.AddColor("B", 2);
    combo.AddColor("A1", 1);
    combo.AddColor("C", 3);
    combo.AddColor("A2", 1);
    combo.SetSortBy(TSortBy::ccsColor);
    // A1 and A2 share the value 1 and keep the order in which they were added.
    EXPECT_THAT(Names(combo), ElementsAre("A1", "A2", "B", "C"));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(ColorCombo, SettingTheSameSortAgainResortsItemsAddedWhileUnsorted)
{
    TColorCombo combo;
    combo.SetSortBy(TSortBy::ccsColor);
    combo.AddColor("White", 0x00FFFFFF);
    combo.SetSortBy(TSortBy::ccsUnsorted);
    combo.AddColor("Black", 0);
    // Black was appended after White while unsorted, so setting the sort has to order the whole
    // list and not just later additions.
    combo.SetSortBy(TSortBy::ccsColor);
    EXPECT_THAT(Names(combo), ElementsAre("Black", "White"));
}

TEST(ColorCombo, SelectingAnUnknownColourLeavesTheSelection)
{
    TColorCombo combo;
    AddDialogColors(combo);
    // Tried once with nothing selected and once with item 3 selected; an unknown colour must not
    // clear a selection either.
    combo.SelectColor(0x00123456);
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.setCurrentIndex(3);
    combo.SelectColor(0x00123456);
    EXPECT_EQ(combo.currentIndex(), 3);
}

TEST(ColorCombo, SelectingAColourTwoItemsShareTakesTheUpperOne)
{
    TColorCombo combo;
    combo.AddColor("Red", 0xFF);
    combo.AddColor("Blue", 0x00FF0000);
    combo.AddColor("Scarlet", 0xFF);
    // Scarlet already has the wanted colour, yet the selection moves up to Red, the first match
    // from the top.
    combo.setCurrentIndex(2);
    combo.SelectColor(0xFF);
    EXPECT_EQ(combo.SelectedName(), QStringLiteral("Red"));
    EXPECT_EQ(combo.SelectedColor(), 0xFF);
}

TEST(ColorCombo, ColourWidthBelowFiveIsIgnored)
{
    TColorCombo combo;
    combo.SetColorWidth(4);
    EXPECT_EQ(combo.ColorWidth(), 18);
    // The smallest width accepted; 4 is ignored and leaves the 18 from before.
    combo.SetColorWidth(5);
    EXPECT_EQ(combo.ColorWidth(), 5);
}

// Paints item 0 (red) through the list's delegate onto white.
QImage PaintFirstItem(TColorCombo& combo)
{
    QImage image(120, combo.ItemHeight(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPalette colors = combo.palette();
    // White ground and black text are fixed here so that the checks do not depend on the desktop's
    // theme. This has to come before the option takes its palette from the view.
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, Qt::black);
    combo.setPalette(colors);
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.rect = image.rect();
    // A selected or focused item would be drawn with a highlight or a frame and spoil the pixel
    // checks.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QPainter painter(&image);
    combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(0, 0));
    return image;
}

// Scans column by column from the given one and returns the first that holds a pixel other than
// white, or -1 if there is none. In the swatch test -1 fails the check for the name.
int FirstInkColumnRightOf(const QImage& image, int from)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != Qt::white)
                return x;
    return -1;
}

struct SwatchCase {
    int colorWidth;
    // Both cases have it at the width less 2: 18 gives 16 and 5 gives 3.
    int swatchRight; // last outline column
    static constexpr auto kShownAs = &SwatchCase::colorWidth;
};

class ColorComboSwatch : public ::testing::TestWithParam<SwatchCase> {};

TEST_P(ColorComboSwatch, IsOutlinedInBlackFilledWithTheColourAndFollowedByTheName)
{
    const auto [colorWidth, swatchRight] = GetParam();
    TColorCombo combo;
    combo.SetColorWidth(colorWidth);
    combo.AddColor("Red", 0x000000FF);
    const QImage image = PaintFirstItem(combo);

    // For a width of 18, column 0 is background, the outline runs from column 1 to 16, column 17
    // is background again and the name starts at 22 or later. For 5 the outline is at columns 1
    // and 3, which leaves column 2 for the fill. Rows go from 1 to 14 of the 16.
    EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::white)) << "one pixel of background left of the swatch";
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(swatchRight, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(swatchRight + 1, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1, 14), QColor(Qt::black)) << "bottom outline from the item height";
    EXPECT_EQ(image.pixelColor(2, 15), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_GE(FirstInkColumnRightOf(image, swatchRight + 1), colorWidth + 4);
}

INSTANTIATE_TEST_SUITE_P(Widths, ColorComboSwatch,
    ::testing::Values(SwatchCase{18, 16}, SwatchCase{5, 3}),
    [](const auto& swatch) { return "ColorWidth" + std::to_string(swatch.param.colorWidth); });

TEST(ColorCombo, NoColourDrawsAnOutlinedEmptySwatch)
{
    TColorCombo combo;
    combo.AddColor("None", 0x1FFFFFFF);
    const QImage image = PaintFirstItem(combo);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black));
    // A point well inside the swatch, which covers columns 1 to 16. It keeps the white of the
    // background.
    EXPECT_EQ(image.pixelColor(8, 7), QColor(Qt::white));
}

class ColorComboEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddDialogColors(combo);
        combo.resize(121, 22);
        combo.show();
        combo.activateWindow();
        // Arrow keys reach the combo only with the focus.
        combo.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    }

    TColorCombo combo;
    // Declared after the combo that it listens to. It is connected before SetUp adds the colours,
    // so a signal raised by adding would be counted as well.
    QSignalSpy changes{&combo, &TColorCombo::userChanged};
};

TEST_F(ColorComboEvents, SelectionByCodeRaisesNoChange)
{
    combo.setCurrentIndex(5);
    combo.SelectColor(0x000000FF);
    combo.SetSortBy(TSortBy::ccsText);
    // Neither adding, selecting by index or colour, nor sorting may count as a choice of the user.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(combo.SelectedName(), QStringLiteral("Red"));
}

TEST_F(ColorComboEvents, PickingWithTheKeyboardRaisesAChange)
{
    combo.setCurrentIndex(5);
    QTest::keyClick(&combo, Qt::Key_Down);
    ASSERT_EQ(changes.count(), 1);
    // The signal carries the new index, one below Navy at 5.
    EXPECT_EQ(changes.at(0).at(0).toInt(), 6);
    EXPECT_EQ(combo.SelectedName(), QStringLiteral("Purple"));
}

TEST_F(ColorComboEvents, PickingFromTheOpenListWithTheMouseRaisesAChange)
{
    combo.setCurrentIndex(5);
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex red = combo.model()->index(10, 0);
    // Only 8 of the 17 items fit in the list, so row 10 may be out of view. Scrolling has to come
    // first, because the rectangle taken next depends on it.
    list->scrollTo(red);
    const QPoint where = list->visualRect(red).center();
    QTest::mouseMove(list->viewport(), where);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(combo.SelectedName(), QStringLiteral("Red"));
}

TEST_F(ColorComboEvents, ScreenshotShowsSwatchesAndNames)
{
    combo.setCurrentIndex(5);
    testing::SaveScreenshot(combo, QStringLiteral("ColorCombo-closed"));
    combo.showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo.view()->window()));
    // The open list is a window of its own, so it is saved apart from the closed combo.
    testing::SaveScreenshot(*combo.view()->window(), QStringLiteral("ColorCombo-open"));
    combo.hidePopup();
}

} // namespace
} // namespace quillory
