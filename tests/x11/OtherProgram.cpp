/*
 * Works over an X connection separate from Qt's, so the server and the window manager see a client
 * that is not the program under test. The constructor connects, creates the window and maps it; if
 * the display cannot be opened it returns early and window_ stays 0, which open() reports.
 * bringForward() uses the connection without checking it, so open() must be true first.
 */
#include "OtherProgram.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

OtherProgram::OtherProgram(const QRect& place) : display_(XOpenDisplay(nullptr)) {
    if (!display_) {
        return;
    }
    const Window root = DefaultRootWindow(display_);
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, root, place.x(), place.y(),
                                  static_cast<unsigned>(place.width()),
                                  static_cast<unsigned>(place.height()), 0,
                                  BlackPixel(display_, screen), WhitePixel(display_, screen));
    XStoreName(display_, window_, "Another program");
    // Placed where asked, not where the window manager would choose.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = place.x();
    hints.y = place.y();
    hints.width = place.width();
    hints.height = place.height();
    XSetWMNormalHints(display_, window_, &hints);
    XMapWindow(display_, window_);
    // Xlib only queues requests, and no event loop serves this connection, so the flush is what
    // sends them.
    XFlush(display_);
}

OtherProgram::~OtherProgram() {
    if (display_) {
        // Closing the connection makes the server destroy the window too.
        XCloseDisplay(display_);
    }
}

void OtherProgram::bringForward() {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    // Asked for by a pager or task bar: the user's own choice.
    e.xclient.data.l[0] = 2;
    e.xclient.data.l[1] = CurrentTime;
    // Sent to the root window with the substructure masks, the message goes to the window manager.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display_);
}
