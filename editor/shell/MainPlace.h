#pragma once

#include <QList>
#include <QRect>

// Whether the main window can open again where it was left. A place is kept when the strip
// along its top edge, where the window is taken hold of, lies on one of the screens (their
// areas free of panels) by a grip's width and height; a place left on a screen that is gone,
// or moved off every screen, is not.
class MainPlace {
public:
    static constexpr int kGripWidth = 100;
    static constexpr int kGripHeight = 20;

    // `place` is the window's inner area, in the desktop's pixels.
    static bool reachable(const QRect& place, const QList<QRect>& screens);
    // Where the window's frame first opens, when it has no place to go back to: four fifths of
    // the screen's free area (`screen`) each way, in the middle of it, so that the documents
    // have room and the desktop is still in sight around the window; but where the screen has
    // room, never narrower than `least`, which the window's bars need to show all they hold.
    static QRect first(const QRect& screen, int least);
};
