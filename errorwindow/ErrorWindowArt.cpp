/*
 * Paints the error window's frame picture and its icon with QPainter, each into a new image
 * returned by value. Later shapes cover earlier ones, so the drawing order matters.
 */
#include "errorwindow/ErrorWindowArt.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace errorart {

int bandWidth() {
    // The fraction is dropped: a width of 100 would give a band of 33.
    return kFrameWidth / 3;
}

QImage frameImage() {
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, bandWidth(), kFrameHeight, kBandBlue);

    // The lettering is filled as a path, centred across the band and set a
    // little below its middle.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Korva"));
    const QRectF box = text.boundingRect();
    // Text is added with its baseline at the origin, so the box's own left and top are subtracted.
    // With a band of 100, a box 80 wide and left at 2, the shift is 8 and the ink starts at 10.
    const QPointF at((bandWidth() - box.width()) / 2 - box.left(),
                     kFrameHeight * 0.62 - box.top() - box.height() / 2);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(text.translated(at), Qt::white);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kBorderLightBlue, 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline extends one pixel past the given size, hence the smaller sizes.
    p.drawRect(0, 0, kFrameWidth - 1, kFrameHeight - 1);
    p.drawRect(1, 1, kFrameWidth - 3, kFrameHeight - 3);
    return image;
}

QImage iconImage() {
    QImage image(kIconWidth, kIconHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kIconDarkBlue);
    p.drawEllipse(QRectF(0.5, 1.0, kIconWidth - 1.0, kIconWidth - 1.0));

    // Exclamation mark centred on the circle: a bar tapering downwards and a dot.
    const qreal cx = kIconWidth / 2.0;
    p.setBrush(Qt::white);
    QPainterPath bar;
    bar.moveTo(cx - 3.5, 9.5);
    bar.lineTo(cx + 3.5, 9.5);
    bar.lineTo(cx + 2.0, 32.0);
    bar.lineTo(cx - 2.0, 32.0);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(cx, 38.5), 3.5, 3.5);
    return image;
}

}  // namespace errorart
