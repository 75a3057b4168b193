#pragma once

#include <QRect>

struct _XDisplay;

// A window of another program on the test display: a connection of its own to the X server,
// so that the window manager sees another client, with one plain top-level window such as a
// terminal or a browser has. It is mapped when made and goes with the object.
class OtherProgram {
public:
    explicit OtherProgram(const QRect& place);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Whether the connection and the window could be made.
    bool open() const { return window_ != 0; }
    unsigned long window() const { return window_; }
    // Asks the window manager to bring the window forward, as a click on its entry in a task
    // bar does.
    void bringForward();

private:
    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
};
