#pragma once

#include <QColor>
#include <QString>

// Colours as the program holds them (a 32-bit value in the system's order, 0x00BBGGRR) and as
// HTML writes them ("#RRGGBB", upper case).
class ColorText {
public:
    // 0xFF0000 gives "#0000FF". A value with more than six hexadecimal digits is cut the same
    // way: its first two, third and fourth, and last two digits.
    static QString bgr_rgbstring(qint32 bgr);
    // The value of a colour the picker chose; 0 for a colour it could not read.
    static qint32 bgr(const QColor& color);
    // The colour of a value, for painting it; the top byte is not a colour and is ignored.
    static QColor color(qint32 bgr);
    // The characters a colour text is made of.
    static const QString kColorChars;
};
