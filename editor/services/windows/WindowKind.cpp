#include "WindowKind.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

Display* x11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The utility type stays as the fallback for a manager that knows no toolbars.
void writeToolbarType(Display* display, WId window) {
    const Atom types[] = {XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLBAR", False),
                          XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False)};
    XChangeProperty(display, static_cast<Window>(window),
                    XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(types), 2);
}

// Qt writes a window's type when it creates the native window, just before it maps it on the
// first show, and leaves it alone from then on; the type written right after is the one the
// window manager reads. Asking for the window early instead (winId()) would make it a native
// widget, and with it every widget beside it in its parent: the main window's bars and
// workspace would each get a window of their own.
class ToolbarType : public QObject {
public:
    ToolbarType(QWidget& window, Display* display) : QObject(&window), display_(display) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WinIdChange) {
            if (const WId id = static_cast<QWidget*>(watched)->internalWinId()) {
                writeToolbarType(display_, id);
            }
        }
        return false;
    }

private:
    Display* display_;
};

} // namespace

void WindowKind::toolbar(QWidget& window) {
    Display* display = x11Display();
    if (!display) {
        return;
    }
    if (const WId id = window.internalWinId()) {
        writeToolbarType(display, id);
    }
    new ToolbarType(window, display);
}
