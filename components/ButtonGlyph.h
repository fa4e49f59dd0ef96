#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

class QPainter;
class QPalette;
class QStyle;

namespace quillory {

/// The four looks of a speed button, in the class library's order.
enum class TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

/// Where the glyph stands beside the caption.
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

/// The picture of a speed button: a bitmap holding NumGlyphs() images side by
/// side (up, disabled, clicked, down) and the drawing of one of them with the
/// caption. Images are prepared per state on demand and kept until the
/// bitmap or the colours change.
class TButtonGlyph {
public:
    /// Takes the bitmap; without an alpha channel its bottom-left pixel's
    /// colour is transparent.
    void SetBitmap(const QPixmap& bitmap);
    const QPixmap& Bitmap() const { return bitmap_; }

    /// Sets the number of images in the bitmap, 1 to 4.
    void SetNumGlyphs(int count);
    int NumGlyphs() const { return numGlyphs_; }

    /// Forgets the prepared images (after a change of the system colours).
    void DropImages();

    /// Places glyph and caption in @p client by @p layout, @p margin (-1
    /// centres) and @p spacing (-1 spreads evenly), moved by @p offset, and
    /// draws both; the caption's "&" marks its accelerator.
    void Draw(QPainter& painter, const QStyle& style, const QPalette& colors, const QRect& client,
        QPoint offset, const QString& caption, TButtonLayout layout, int margin, int spacing,
        TButtonState state) const;

private:
    QSize ImageSize() const;
    const QPixmap& Image(TButtonState state, const QPalette& colors) const;
    QPixmap DisabledImage(const QPalette& colors) const;

    QPixmap bitmap_;
    int numGlyphs_ = 1;
    mutable std::array<QPixmap, 4> images_;
};

} // namespace quillory
