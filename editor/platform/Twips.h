#pragma once

// Window positions and sizes are kept in twips, 1440 to the inch at the screen's logical
// resolution.
class Twips {
public:
    static int toPixelsX(int twips);
    static int toPixelsY(int twips);
    static int fromPixelsX(int pixels);
    static int fromPixelsY(int pixels);
};
