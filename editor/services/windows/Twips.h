#pragma once

class QWidget;

// Window positions and sizes are kept in twips, 1440 to the inch at the screen's logical
// resolution.
class Twips {
public:
    static int toPixelsX(int twips);
    static int toPixelsY(int twips);
    static int fromPixelsX(int pixels);
    static int fromPixelsY(int pixels);

    // Whether the point (x, y), in twips and in f's own coordinates, lies on f, edges included:
    // what every mouse-release handler asks before it acts, so that a release dragged off the
    // control does nothing.
    static bool testxy(int x, int y, const QWidget* f);
};
