/*
 * Cuts one image per button state out of a strip, makes a grey relief when the strip has none for
 * the disabled state, and places it with the caption. Draw() fetches its picture from a cache
 * filled on demand. The cache knows nothing of the palette it was filled with, so whoever changes
 * the colours must call DropImages().
 */
#include "components/ButtonGlyph.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>

#include <algorithm>

namespace quillory {

namespace {

/// The pixels of @p ink painted in @p color, everything else transparent.
QImage Colored(const QImage& ink, const QColor& color)
{
    QImage result(ink.size(), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (qAlpha(ink.pixel(x, y)) != 0)
                result.setPixelColor(x, y, color);
    return result;
}

bool IsLayoutHorizontal(TButtonLayout layout)
{
    return layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
}

} // namespace

void TButtonGlyph::SetBitmap(const QPixmap& bitmap)
{
    bitmap_ = bitmap;
    // The null check comes first because the sample needs a bottom row: y = 15 in a bitmap 16
    // high. A bitmap with an alpha channel keeps its own transparency.
    if (!bitmap_.isNull() && !bitmap_.hasAlphaChannel()) {
        const QColor transparent = bitmap_.toImage().pixelColor(0, bitmap_.height() - 1);
        bitmap_.setMask(bitmap_.createMaskFromColor(transparent, Qt::MaskInColor));
    }
    DropImages();
}

void TButtonGlyph::SetNumGlyphs(int count)
{
    // The lower bound also keeps ImageSize() from dividing by zero.
    numGlyphs_ = std::clamp(count, 1, 4);
    DropImages();
}

void TButtonGlyph::DropImages()
{
    // A null pixmap marks a state as not yet prepared.
    images_.fill(QPixmap());
}

QSize TButtonGlyph::ImageSize() const
{
    if (bitmap_.isNull())
        return {0, 0};
    // Whole-number division: 33 pixels for two images give 16 each, and the last column goes
    // unused.
    return {bitmap_.width() / numGlyphs_, bitmap_.height()};
}

const QPixmap& TButtonGlyph::Image(TButtonState state, const QPalette& colors) const
{
    QPixmap& image = images_[static_cast<size_t>(state)];
    if (!image.isNull())
        return image;
    // The order of TButtonState is the order of the images. With two images, bsDisabled (1) takes
    // the second, while bsDown (2) falls back to the first; with one image, bsDisabled gets the
    // relief instead.
    int index = static_cast<int>(state);
    if (index >= numGlyphs_) {
        if (state == TButtonState::bsDisabled)
            return image = DisabledImage(colors);
        index = 0;
    }
    const QSize size = ImageSize();
    return image = bitmap_.copy(index * size.width(), 0, size.width(), size.height());
}

QPixmap TButtonGlyph::DisabledImage(const QPalette& colors) const
{
    const QSize size = ImageSize();
    const QImage glyph = bitmap_.copy(0, 0, size.width(), size.height()).toImage().convertToFormat(QImage::Format_ARGB32);
    // White and the background colour of the top-left pixel make the paper;
    // everything else is ink.
    const QRgb paper = glyph.pixel(0, 0) | 0xFF000000u;
    QImage ink(size, QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb pixel = glyph.pixel(x, y);
            const QRgb opaque = pixel | 0xFF000000u;
            if (qAlpha(pixel) != 0 && opaque != paper && opaque != qRgb(255, 255, 255))
                ink.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    QImage result(size, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // The light copy goes first, one pixel down and right, so that the dark one covers it and
    // leaves a bright edge. In the other order the light would hide the dark.
    painter.drawImage(1, 1, Colored(ink, colors.color(QPalette::Active, QPalette::Light)));
    painter.drawImage(0, 0, Colored(ink, colors.color(QPalette::Active, QPalette::Dark)));
    painter.end();
    return QPixmap::fromImage(result);
}

void TButtonGlyph::Draw(QPainter& painter, const QStyle& style, const QPalette& colors, const QRect& client,
    QPoint offset, const QString& caption, TButtonLayout layout, int margin, int spacing, TButtonState state) const
{
    const QSize clientSize = client.size();
    const QSize glyphSize = ImageSize();
    const QSize textSize = caption.isEmpty()
        ? QSize(0, 0)
        : QFontMetrics(painter.font()).size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    const bool horizontal = IsLayoutHorizontal(layout);

    QPoint glyphPos;
    QPoint textPos;
    // Centres both across the layout direction, rounding an odd remainder up: a glyph 16 high in
    // 21 pixels starts at 3.
    if (horizontal) {
        glyphPos.setY((clientSize.height() - glyphSize.height() + 1) / 2);
        textPos.setY((clientSize.height() - textSize.height() + 1) / 2);
    } else {
        glyphPos.setX((clientSize.width() - glyphSize.width() + 1) / 2);
        textPos.setX((clientSize.width() - textSize.width() + 1) / 2);
    }

    // Spacing means nothing without both a text and a picture.
    if (textSize.width() == 0 || glyphSize.width() == 0)
        spacing = 0;

    const int clientExtent = horizontal ? clientSize.width() : clientSize.height();
    const int glyphExtent = horizontal ? glyphSize.width() : glyphSize.height();
    const int textExtent = horizontal ? textSize.width() : textSize.height();
    // For a client of 60, a glyph of 16 and a text of 20: with both at -1 the free 24 pixels split
    // into three gaps of 8. With margin 4 and spacing -1, half of the remaining 20 gives a spacing
    // of 10. Contents larger than the client can make a centred margin negative.
    if (margin == -1) {
        if (spacing == -1) {
            margin = (clientExtent - (glyphExtent + textExtent)) / 3;
            spacing = margin;
        } else {
            margin = (clientExtent - (glyphExtent + spacing + textExtent) + 1) / 2;
        }
    } else if (spacing == -1) {
        spacing = (clientExtent - (margin + glyphExtent) - textExtent) / 2;
    }

    // The glyph is set from its edge first and the text from the glyph. With the gaps of 8 above,
    // glyph left gives 8 and 32, glyph right gives 36 for the glyph and 8 for the text.
    switch (layout) {
    case TButtonLayout::blGlyphLeft:
        glyphPos.setX(margin);
        textPos.setX(glyphPos.x() + glyphSize.width() + spacing);
        break;
    case TButtonLayout::blGlyphRight:
        glyphPos.setX(clientSize.width() - margin - glyphSize.width());
        textPos.setX(glyphPos.x() - spacing - textSize.width());
        break;
    case TButtonLayout::blGlyphTop:
        glyphPos.setY(margin);
        textPos.setY(glyphPos.y() + glyphSize.height() + spacing);
        break;
    case TButtonLayout::blGlyphBottom:
        glyphPos.setY(clientSize.height() - margin - glyphSize.height());
        textPos.setY(glyphPos.y() - spacing - textSize.height());
        break;
    }

    const QPoint origin = client.topLeft() + offset;
    // An empty size covers a missing bitmap and one narrower than its number of images; Image()
    // would have nothing to cut.
    if (!glyphSize.isEmpty())
        painter.drawPixmap(origin + glyphPos, Image(state, colors));
    if (!caption.isEmpty()) {
        const QRect textRect(origin + textPos, textSize);
        style.drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, colors,
            state != TButtonState::bsDisabled, caption, QPalette::ButtonText);
    }
}

} // namespace quillory
