/*
 * Converts colours by moving bytes or pairs of hexadecimal digits: red sits in the low byte of the
 * value but comes first in the text.
 */
#include "ColorText.h"

const QString ColorText::kColorChars = QStringLiteral("0123456789ABCDEFabcdef#");

QString ColorText::bgr_rgbstring(qint32 bgr) {
    // Unsigned, so a negative value gets no minus sign.
    QString h = QString::number(static_cast<quint32>(bgr), 16).toUpper();
    while (h.size() < 6) {
        h.prepend(QLatin1Char('0'));
    }
    return QLatin1Char('#') + h.right(2) + h.mid(2, 2) + h.left(2);
}

qint32 ColorText::bgr(const QColor& color) {
    if (!color.isValid()) {
        return 0;
    }
    return color.red() | color.green() << 8 | color.blue() << 16;
}

QColor ColorText::color(qint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
