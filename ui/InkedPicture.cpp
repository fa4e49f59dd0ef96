/*
 * Recolours the SVG as text before parsing it, then paints it onto a transparent pixmap; an
 * unreadable resource gives a null one.
 */
#include "ui/InkedPicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace quillory {

QPixmap InkedPicture(const QString& resource, const QColor& ink, qreal pixelRatio)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray drawing = file.readAll();
    // Only this exact spelling matches; name() gives #rrggbb, so the ink's alpha is dropped.
    drawing.replace(QByteArrayLiteral("stroke=\"#000000\""), "stroke=\"" + ink.name().toLatin1() + '"');

    QSvgRenderer renderer(drawing);
    const QSize size = renderer.defaultSize();
    QPixmap picture(size * pixelRatio);
    // Set before painting, so the painter works in logical units: size 20 at ratio 1.5 fills 30
    // device pixels.
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return picture;
}

} // namespace quillory
