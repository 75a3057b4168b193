#pragma once

#include <QIcon>

// The toolbar's sixteen pictures, drawn rather than loaded so they are crisp at any scale and
// need no icon theme.
class ImageList {
public:
    // number counts from 1, in toolbar order.
    static QIcon image(int number);
    // The program's own icon: a page with a tag on it.
    static QIcon programIcon();
};
