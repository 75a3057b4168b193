#pragma once

#include "MainFixture.h"
#include "RealX.h"

// A main window on the X display, shown and framed by the window manager. With
// TAGSMITH_X11_NO_WM set, the display is expected to have no window manager at all: the tests
// that must hold either way run a second time like that.
class X11Fixture : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        if (qEnvironmentVariableIsSet("TAGSMITH_X11_NO_WM")) {
            ASSERT_FALSE(RealX::windowManagerRunning()) << "a window manager is running";
        } else {
            ASSERT_TRUE(RealX::windowManagerRunning())
                << "no window manager on the display: run through scripts/x11-tests.sh";
        }
    }

    // Starts the program and waits until the window manager has framed the main window and
    // the program knows where the frame is (palettes are placed from it).
    Main& startFramed() {
        Main& m = start();
        framed(m);
        EXPECT_TRUE(reaches([&] { return RealX::frame(&m) == m.frameGeometry(); }));
        return m;
    }

    // Waits until the window manager has framed w (with no window manager: until w is on the
    // screen).
    static void framed(const QWidget& w) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return RealX::framed(&w); }, 5000))
            << w.objectName().toStdString() << " was not framed by the window manager";
    }

    // Waits for the program to reach a state that real events lead to.
    template <typename Pred> static bool reaches(Pred pred) { return QTest::qWaitFor(pred, 5000); }
};
