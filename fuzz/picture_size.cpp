// Picture files of any kind, whose headers give the size a page reserves for them. A size
// read must be one a page can write: both sides at least one pixel.

#include "generators/PictureSize.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The picture readers are plug-ins, found through an application object.
    static int argc = 1;
    static char name[] = "fuzz_picture_size";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize read = PictureSize::of(&buffer);
    if (read.isValid() && (read.width() < 1 || read.height() < 1)) {
        std::abort();
    }
    return 0;
}
