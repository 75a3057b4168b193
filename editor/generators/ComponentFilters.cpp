/*
 * Supplies chooser filters in which captions and pattern lists alternate between bars, with
 * semicolons between patterns.
 */
#include "ComponentFilters.h"

QString ComponentFilters::pictures() {
    return QStringLiteral("Graphic Files|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.webp;*.svg;*.avif;"
                          "*.ico|All Files|*.*");
}

QString ComponentFilters::sounds() {
    return QStringLiteral("Sound Files|*.mid;*.wav;*.mp3;*.ogg;*.m4a;*.opus|All Files|*.*");
}
