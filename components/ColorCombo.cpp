/*
 * Shows named colours in a drop-down list, optionally sorted by colour or name. Each item keeps
 * its name as item text and its colour value as user data, and sorting, selecting and painting
 * read both back from there. PaintItem draws the rows of the open list for the delegate and the
 * closed field for paintEvent, so the two look alike. AddColor relies on the list already being in
 * the current order, which SetSortBy establishes by re-sorting when the order is set.
 */
#include "components/ColorCombo.h"

#include <QAbstractItemView>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <optional>

namespace quillory {

namespace {

/// The colour a class-library value stands for; none for values that carry
/// a meaning in the top byte ("no colour", system colours).
std::optional<QColor> SwatchColor(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    if ((bits & 0xFF000000u) != 0)
        return std::nullopt;
    // Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
        static_cast<int>((bits >> 16) & 0xFFu));
}

// Sort key that ignores case. Keys compare by their UTF-8 bytes, not by a language's alphabet:
// "Zebra" comes before "Äpfel", as z is 0x7A and ä starts with 0xC3.
QByteArray LoweredName(const QString& name)
{
    return QLocale::system().toLower(name).toUtf8();
}

/// Keeps the open list a drop-down list of maxVisibleItems() rows, also in
/// styles that would show every item as a menu over the control.
class TDropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

/// Draws the items of the open list with the combo's own item painting.
class TColorItemDelegate : public QStyledItemDelegate {
public:
    explicit TColorItemDelegate(TColorCombo& combo)
        : QStyledItemDelegate(&combo)
        , combo_(combo)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        combo_.PaintItem(*painter, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
        painter->restore();
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            combo_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Swatch column, gap of 4, name, margin of 4: a name 50 pixels wide beside an 18 pixel
        // column asks for 76.
        const int nameWidth = combo_.fontMetrics().horizontalAdvance(combo_.itemText(index.row()));
        return {combo_.ColorWidth() + 4 + nameWidth + 4, combo_.ItemHeight()};
    }

private:
    TColorCombo& combo_;
};

TColorCombo::TColorCombo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    auto* listStyle = new TDropDownListStyle;
    // setStyle() does not take ownership, so the combo as parent deletes the style.
    listStyle->setParent(this);
    setStyle(listStyle);
    setMaxVisibleItems(8);
    setItemDelegate(new TColorItemDelegate(*this));
    // activated also comes when the user picks the item that is already current, so userChanged
    // does not prove a change.
    connect(this, &QComboBox::activated, this, &TColorCombo::userChanged);
}

void TColorCombo::SetColorWidth(int width)
{
    if (width == colorWidth_ || width < 5)
        return;
    colorWidth_ = width;
    update();
    // update() repaints the closed field alone; the list's viewport is a widget of its own.
    view()->viewport()->update();
}

void TColorCombo::SetSortBy(TSortBy sortBy)
{
    sortBy_ = sortBy;
    if (sortBy_ != TSortBy::ccsUnsorted)
        Resort();
}

void TColorCombo::SetItemHeight(int height)
{
    itemHeight_ = height;
    // The view has laid out its rows with the old height and must ask the delegate's sizeHint()
    // again.
    view()->doItemsLayout();
    update();
}

void TColorCombo::AddColor(const QString& name, std::int32_t color)
{
    int place = count();
    if (sortBy_ != TSortBy::ccsUnsorted) {
        for (int i = 0; i < count(); ++i) {
            // Stops at the first item that is strictly greater, so a new item lands behind its
            // equals: adding 20 to 10, 20, 20, 30 puts it at index 3.
            if (SortsBefore(name, color, i)) {
                place = i;
                break;
            }
        }
    }
    // Adding to a list never selects anything by itself.
    const bool noSelection = currentIndex() < 0;
    // Qt makes the first item put into an empty combo current, hence the reset to -1 afterwards.
    insertItem(place, name, QVariant::fromValue(color));
    if (noSelection)
        setCurrentIndex(-1);
}

void TColorCombo::SelectColor(std::int32_t color)
{
    for (int i = 0; i < count(); ++i) {
        if (ItemColor(i) == color) {
            setCurrentIndex(i);
            return;
        }
    }
}

std::int32_t TColorCombo::SelectedColor() const
{
    return currentIndex() < 0 ? -1 : ItemColor(currentIndex());
}

QString TColorCombo::SelectedName() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

std::int32_t TColorCombo::ItemColor(int index) const
{
    // An item without colour data reads as 0, which is black.
    return itemData(index).value<std::int32_t>();
}

bool TColorCombo::SortsBefore(const QString& name, std::int32_t color, int index) const
{
    // The comparison is signed, so values with the top bit set come before the plain colours.
    // Among plain colours blue weighs most: pure red 0x0000FF sorts before 0x010000.
    if (sortBy_ == TSortBy::ccsColor)
        return color < ItemColor(index);
    // Callers rule out ccsUnsorted beforehand; here it would compare by name.
    return LoweredName(name) < LoweredName(itemText(index));
}

// Needs an index of at least 1. Only text and user data change places; the current index does not
// follow them.
void TColorCombo::ExchangeWithUpper(int index)
{
    const QString name = itemText(index);
    const QVariant color = itemData(index);
    setItemText(index, itemText(index - 1));
    setItemData(index, itemData(index - 1));
    setItemText(index - 1, name);
    setItemData(index - 1, color);
}

void TColorCombo::Resort()
{
    const std::int32_t selected = SelectedColor();
    const int n = count();
    // An exchange sort moves only strictly smaller items up, so equal keys
    // keep their order.
    for (int i = 0; i <= n - 2; ++i) {
        // Each pass carries the smallest remaining item up to place i: 30, 10, 20 becomes 10, 30,
        // 20 and then 10, 20, 30.
        for (int j = n - 1; j >= i + 1; --j) {
            if (SortsBefore(itemText(j), ItemColor(j), j - 1))
                ExchangeWithUpper(j);
        }
    }
    // The exchanges moved contents under a fixed current index, so the selection is found again by
    // colour; among items of the same colour the first one gets it.
    SelectColor(selected);
}

// Leaves its own font, pen and brush set on the painter, so both callers wrap it in save() and
// restore().
void TColorCombo::PaintItem(QPainter& painter, const QRect& rect, int index, bool selected) const
{
    const QPalette& colors = palette();
    painter.fillRect(rect, selected ? colors.highlight() : colors.base());

    const int left = rect.left();
    const int top = rect.top();
    const QRect swatch(left + 1, top + 1, colorWidth_ - 2, itemHeight_ - 2);
    if (const auto color = SwatchColor(ItemColor(index)))
        painter.fillRect(swatch, *color);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // drawRect() with a thin pen reaches one pixel past the rectangle's width and height;
    // shrinking by 1 keeps the outline on the swatch's edge.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    const int nameLeft = left + colorWidth_ + 4;
    // QRect::right() is left + width - 1, hence the + 1: a row 100 wide from 0 with an 18 pixel
    // column leaves 100 - 22 = 78 for the name.
    const QRect nameRect(nameLeft, top + 1, rect.right() + 1 - nameLeft, rect.height() - 2);
    painter.setFont(font());
    painter.setPen(selected ? colors.color(QPalette::HighlightedText) : colors.color(QPalette::Text));
    painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
}

void TColorCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;

    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The field shows the item as the list does, in a band of item height.
    const bool focused = hasFocus();
    painter.fillRect(field, focused ? palette().highlight() : palette().base());
    // Centres the band: 16 in a field of 20 starts 2 lower, 16 in a field of 12 starts 2 higher,
    // and the clip below cuts off what sticks out.
    const QRect band(field.left(), field.top() + (field.height() - itemHeight_) / 2, field.width(), itemHeight_);
    painter.save();
    painter.setClipRect(field);
    PaintItem(painter, band, currentIndex(), focused);
    painter.restore();
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = field;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace quillory
