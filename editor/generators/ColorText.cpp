#include "ColorText.h"

QString ColorText::bgr_rgbstring(qint32 bgr) {
    QString h = QString::number(static_cast<quint32>(bgr), 16).toUpper();
    while (h.size() < 6) {
        h.prepend(QLatin1Char('0'));
    }
    return QLatin1Char('#') + h.right(2) + h.mid(2, 2) + h.left(2);
}
