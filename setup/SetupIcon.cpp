/*
 * Paints the icon with QPainter on a 32 by 32 grid scaled to the wanted size. Later shapes cover
 * earlier ones, so the drawing order matters.
 */
#include "SetupIcon.h"

#include <QPainter>

QPixmap SetupIcon::Pixmap(int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so the corners outside the shapes need clearing
    // first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 16 a unit is half a pixel, which is why coordinates and pen widths are fractional.
    const qreal unit = size / 32.0;
    painter.setPen(QPen(QColor(64, 64, 64), unit));
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRoundedRect(QRectF(unit, 2 * unit, 30 * unit, 24 * unit), 2 * unit, 2 * unit);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRect(QRectF(4 * unit, 5 * unit, 24 * unit, 16 * unit));
    painter.setPen(QPen(QColor(0, 255, 0), 2 * unit));
    painter.drawLine(QPointF(8 * unit, 9 * unit), QPointF(12 * unit, 13 * unit));
    painter.drawLine(QPointF(12 * unit, 13 * unit), QPointF(8 * unit, 17 * unit));
    painter.drawLine(QPointF(14 * unit, 17 * unit), QPointF(20 * unit, 17 * unit));
    painter.setPen(QPen(QColor(64, 64, 64), unit));
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(QRectF(8 * unit, 27 * unit, 16 * unit, 4 * unit));
    return pixmap;
}

QIcon SetupIcon::Icon() {
    QIcon icon;
    icon.addPixmap(Pixmap(16));
    icon.addPixmap(Pixmap(32));
    return icon;
}
