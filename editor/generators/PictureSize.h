#pragma once

#include <QSize>
#include <QString>

class QIODevice;

// The width and height a picture is shown at, read from its file's header, so that a page
// can reserve the picture's room before it arrives.
class PictureSize {
public:
    // Invalid when the file is no regular file (a pipe would hold the program up), cannot be
    // read or holds no picture whose size its format tells.
    static QSize of(const QString& path);
    // The same from bytes already open: what the file's reader is given.
    static QSize of(QIODevice* device);
};
