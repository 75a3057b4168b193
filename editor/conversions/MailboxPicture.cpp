#include "MailboxPicture.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kSize = 32;
} // namespace

QPixmap MailboxPicture::draw(bool filled) {
    QPixmap p(kSize, kSize);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The post.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x8B, 0x5A, 0x2B));
    g.drawRect(14, 18, 4, 14);
    // The box: a rounded top over a straight bottom.
    QPainterPath box;
    box.moveTo(4, 20);
    box.lineTo(4, 10);
    box.arcTo(4, 4, 12, 12, 180, -90);
    box.lineTo(22, 4);
    box.arcTo(16, 4, 12, 12, 90, -90);
    box.lineTo(28, 20);
    box.closeSubpath();
    g.setPen(QPen(QColor(0x20, 0x30, 0x60), 1.5));
    g.setBrush(QColor(0x3A, 0x5F, 0xB0));
    g.drawPath(box);
    // The door's slot.
    g.setPen(QPen(QColor(0x20, 0x30, 0x60), 1.5));
    g.drawLine(8, 12, 16, 12);
    if (filled) {
        // A letter standing out of the slot.
        g.setPen(QPen(Qt::darkGray, 1));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(8.5, 5.5, 9, 6));
        g.drawLine(QPointF(8.5, 5.5), QPointF(13, 9));
        g.drawLine(QPointF(17.5, 5.5), QPointF(13, 9));
    }
    // The flag: up when there is mail, down when not.
    g.setPen(QPen(QColor(0x60, 0x10, 0x10), 1));
    g.setBrush(QColor(0xD0, 0x20, 0x20));
    if (filled) {
        g.drawRect(QRectF(28, 2, 2, 12));
        g.drawRect(QRectF(28, 2, 4, 4));
    } else {
        g.drawRect(QRectF(28, 14, 2, 6));
        g.drawRect(QRectF(28, 18, 4, 2));
    }
    return p;
}
