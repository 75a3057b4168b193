/*
 * Works on plain rectangles alone: the caller gathers the screens, and gets back a verdict or a
 * centred opening rectangle.
 */
#include "MainPlace.h"

#include <algorithm>

bool MainPlace::reachable(const QRect& place, const QList<QRect>& screens) {
    if (place.width() <= 0 || place.height() <= 0) {
        return false;
    }
    // The title bar lies just above the inner area.
    const QRect top(place.left(), place.top() - kGripHeight, place.width(), 2 * kGripHeight);
    for (const QRect& screen : screens) {
        const QRect grip = top.intersected(screen);
        // A place flush with the screen's top still passes: its strip is 40 high, and the lower 20
        // rows are on the screen.
        if (grip.width() >= kGripWidth && grip.height() >= kGripHeight) {
            return true;
        }
    }
    return false;
}

QRect MainPlace::first(const QRect& screen, int least) {
    const int width = std::min(std::max(screen.width() * 4 / 5, least), screen.width());
    const int height = screen.height() * 4 / 5;
    return {screen.left() + (screen.width() - width) / 2,
            screen.top() + (screen.height() - height) / 2, width, height};
}
