#pragma once

#include <QComboBox>
#include <QString>

#include <cstdint>

namespace quillory {

/// Where TColorCombo puts new items and how it re-sorts its list.
enum class TSortBy : std::uint8_t { ccsUnsorted, ccsColor, ccsText };

/// A drop-down list of named colours, each item drawn as a swatch and its
/// name. An item's colour is a class-library colour value: red in the low
/// byte, green in the second, blue in the third; values with a non-zero top
/// byte (0x1FFFFFFF "no colour", system colours) draw an empty swatch.
///
/// Only a pick by the user raises userChanged(); selecting from code
/// (SelectColor, setCurrentIndex) stays silent.
class TColorCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ColorWidth READ ColorWidth WRITE SetColorWidth)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)
    Q_PROPERTY(QString Version READ Version STORED false CONSTANT)

public:
    explicit TColorCombo(QWidget* parent = nullptr);

    /// Width in pixels of the swatch column; 18 at first.
    int ColorWidth() const { return colorWidth_; }
    /// Takes @p width unless it is below 5; repaints on a change.
    void SetColorWidth(int width);

    /// Where new items go; TSortBy::ccsUnsorted at first.
    TSortBy SortBy() const { return sortBy_; }
    /// Stores @p sortBy; by colour or by name the list is re-sorted at once,
    /// keeping the selected colour selected.
    void SetSortBy(TSortBy sortBy);

    /// Height in pixels of every item; 16 at first.
    int ItemHeight() const { return itemHeight_; }
    /// Sets the height of every item.
    void SetItemHeight(int height);

    /// The component's version, "1.00.00".
    QString Version() const { return QStringLiteral("1.00.00"); }

    /// Inserts an item at the place SortBy() gives; equal keys keep the
    /// order in which they were added.
    void AddColor(const QString& name, std::int32_t color);
    /// Selects the first item from the top that carries @p color; without
    /// one the selection stays as it is.
    void SelectColor(std::int32_t color);
    /// The colour of the selected item, -1 when nothing is selected.
    std::int32_t SelectedColor() const;
    /// The name of the selected item, empty when nothing is selected.
    QString SelectedName() const;

    /// The colour value that item @p index carries.
    std::int32_t ItemColor(int index) const;

signals:
    /// The user picked an item (with the mouse or the keyboard).
    void userChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TColorItemDelegate;

    /// Paints item @p index into @p rect: background, swatch and name. Used
    /// for the open list and for the closed control's field alike.
    void PaintItem(QPainter& painter, const QRect& rect, int index, bool selected) const;
    /// Whether the key (@p name, @p color) sorts strictly before item @p index.
    bool SortsBefore(const QString& name, std::int32_t color, int index) const;
    void ExchangeWithUpper(int index);
    void Resort();

    int colorWidth_ = 18;
    int itemHeight_ = 16;
    TSortBy sortBy_ = TSortBy::ccsUnsorted;
};

} // namespace quillory
