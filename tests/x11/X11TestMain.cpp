#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

// These tests drive the program's real windows on an X server with a window manager, with
// real input events; scripts/x11-tests.sh starts both.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest does it at build time) needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("These tests need an X display with a window manager: run them through "
                   "scripts/x11-tests.sh.\n",
                   stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
