#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a dialog that has no place of its own first opens: beside the window it belongs to, on
// that window's screen, where it covers none of it if the screen has room.
class WindowPlace {
public:
    // The top-left corner for a frame of size `frame` beside `owner` (a frame, in screen
    // coordinates) within `screen` (the screen's available area): to the right of the owner,
    // else to its left, else over the owner's right edge; level with the owner's top, and
    // always wholly on the screen.
    static QPoint beside(const QRect& owner, const QSize& frame, const QRect& screen);
    // Moves w (not yet shown) beside owner, taking w's frame to be as thick as owner's.
    static void place_beside(QWidget& w, const QWidget& owner);
};
