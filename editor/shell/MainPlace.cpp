/*
 * Tests the strip from 20 pixels above the top edge to 20 below against each screen alone: 60
 * pixels on each of two screens fail.
 */
#include "MainPlace.h"

bool MainPlace::reachable(const QRect& place, const QList<QRect>& screens) {
    if (place.width() <= 0 || place.height() <= 0) {
        return false;
    }
    // The title bar lies just above the inner area.
    const QRect top(place.left(), place.top() - kGripHeight, place.width(), 2 * kGripHeight);
    for (const QRect& screen : screens) {
        const QRect grip = top.intersected(screen);
        if (grip.width() >= kGripWidth && grip.height() >= kGripHeight) {
            return true;
        }
    }
    return false;
}
