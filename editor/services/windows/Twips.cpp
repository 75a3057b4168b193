/*
 * Converts between twips and pixels, each axis with its own logical resolution. The resolution is
 * read from the primary screen at every call, so no factor is kept that could go stale.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {
constexpr double kPerInch = 1440.0;

double dpiX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 dots per inch makes a pixel 15 twips.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}
} // namespace

int Twips::toPixelsX(int twips) {
    // Rounding to whole pixels loses detail: at 96 dpi, 100 twips become 7 pixels, which convert
    // back to 105.
    return static_cast<int>(std::lround(twips * dpiX() / kPerInch));
}

int Twips::toPixelsY(int twips) {
    return static_cast<int>(std::lround(twips * dpiY() / kPerInch));
}

int Twips::fromPixelsX(int pixels) {
    return static_cast<int>(std::lround(pixels * kPerInch / dpiX()));
}

int Twips::fromPixelsY(int pixels) {
    return static_cast<int>(std::lround(pixels * kPerInch / dpiY()));
}

bool Twips::testxy(int x, int y, const QWidget* f) {
    // The control's own rectangle: the point comes in its own coordinates.
    const int width = fromPixelsX(f->width());
    const int height = fromPixelsY(f->height());
    return x >= 0 && x <= width && y >= 0 && y <= height;
}
