/*
 * Works out where a dialog opens next to its owner. place_beside() measures the frames and the
 * screen, beside() does the arithmetic on plain rectangles, and the result goes to move().
 */
#include "WindowPlace.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint WindowPlace::beside(const QRect& owner, const QSize& frame, const QRect& screen) {
    // QRect::right() is the last column inside, hence the + 1. With an owner from 100 to 899, a
    // frame 400 wide and a screen from 0 to 1279, x goes from 900 to -300 and ends at 500.
    int x = owner.right() + 1;
    if (x + frame.width() - 1 > screen.right()) {
        x = owner.left() - frame.width();
        if (x < screen.left()) {
            x = owner.right() + 1 - frame.width();
        }
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; an oversized frame starts at the screen's left edge.
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y = std::clamp(owner.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

void WindowPlace::place_beside(QWidget& w, const QWidget& owner) {
    const QRect outer = owner.frameGeometry();
    const QRect inner = owner.geometry();
    const QMargins border(inner.left() - outer.left(), inner.top() - outer.top(),
                          outer.right() - inner.right(), outer.bottom() - inner.bottom());
    w.adjustSize();
    const QSize frame = w.size().grownBy(border);
    const QScreen* screen = owner.screen();
    const QPoint corner = beside(outer, frame, screen->availableGeometry());
    // move() places the frame's corner for a top-level window.
    w.move(corner);
}
