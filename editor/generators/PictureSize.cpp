#include "PictureSize.h"

#include "services/files/FileBytes.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

QSize PictureSize::of(const QString& path) {
    QFile file;
    if (!FileBytes::open(file, path).isEmpty()) {
        return {};
    }
    return of(&file);
}

QSize PictureSize::of(QIODevice* device) {
    QImageReader reader(device);
    QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0) {
        return {};
    }
    // A photograph stored on its side is shown upright, as browsers turn it.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) {
        size.transpose();
    }
    return size;
}
