/*
 * Drives the program from outside and reads back what the X server holds about its windows. Input
 * comes from xdotool, run as a child process while Qt's event loop keeps turning; the queries are
 * Xlib calls on the connection Qt itself uses, many of them reading a window property through one
 * shared helper. A widget stands here for the X window of its top-level widget. All of it needs a
 * running QGuiApplication.
 */
#include "RealX.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>

namespace RealX {

namespace {

Display* display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when Qt runs on a platform other than X11.
    return x11 ? x11->display() : nullptr;
}

Atom atom(const char* name) {
    return XInternAtom(display(), name, False);
}

Window windowOf(const QWidget* w) {
    // winId() creates the native window if there is none yet, so even a query can have that
    // effect.
    return static_cast<Window>(w->window()->winId());
}

// A property of 32-bit items (atoms, windows, cardinals).
QList<unsigned long> property(Window window, const char* name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QList<unsigned long> items;
    // Reads up to 4096 items from the start and leaves the property in place. A missing property,
    // or one of another type, yields an empty list.
    if (XGetWindowProperty(display(), window, atom(name), 0, 4096, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data) {
        if (format == 32) {
            // Xlib hands over 32-bit items as an array of C longs, which are 64 bits wide on
            // 64-bit Linux, so reading them as 32-bit integers would give wrong values.
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items = QList<unsigned long>(values, values + count);
        }
        XFree(data);
    }
    return items;
}

// The child of the root window that holds w's window: the window manager's frame, or the
// window itself when it is not framed.
Window topmostAncestor(Window window) {
    Display* d = display();
    for (;;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, window, &root, &parent, &children, &n)) {
            return window;
        }
        if (children) {
            XFree(children);
        }
        // For a client inside a frame on the root, the first pass moves up to the frame and the
        // second returns it. An unframed window is returned on the first pass.
        if (parent == root || parent == None) {
            return window;
        }
        window = parent;
    }
}

} // namespace

bool xdotool(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000)) {
        return false;
    }
    // QProcess's own waitForFinished() would block the event loop, and the program could not
    // handle the input while xdotool is still sending it.
    const bool ended = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000);
    if (!ended) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool click(const QWidget* w, QPoint at, int button, int count) {
    // The X server tells where the point lies on the screen, so the program's own idea of where
    // its window is does not matter. The pointer's arrival is awaited here: xdotool's own wait
    // never ends when the pointer is there already.
    Display* d = display();
    const QPoint p = w->mapTo(w->window(), at);
    int x = 0;
    int y = 0;
    Window child = None;
    // Turns the point from top-level window coordinates into root coordinates, which xdotool's
    // mousemove expects.
    XTranslateCoordinates(d, windowOf(w), DefaultRootWindow(d), p.x(), p.y(), &x, &y, &child);
    if (!xdotool({"mousemove", QString::number(x), QString::number(y)})) {
        return false;
    }
    const bool arrived = QTest::qWaitFor(
        [&] {
            Window root = None;
            int rootX = 0;
            int rootY = 0;
            int winX = 0;
            int winY = 0;
            unsigned int mask = 0;
            XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &winX, &winY,
                          &mask);
            // The match must be exact. A point off the screen is never reached, because the server
            // confines the pointer, so the wait runs out after five seconds and no click is sent.
            return rootX == x && rootY == y;
        },
        5000);
    return arrived && xdotool({"click", "--repeat", QString::number(count), "--delay", "40",
                               QString::number(button)});
}

bool type(const QString& text) {
    return xdotool({"type", "--delay", "15", text});
}

bool windowManagerRunning() {
    Display* d = display();
    if (!d) {
        return false;
    }
    const Window root = DefaultRootWindow(d);
    const QList<unsigned long> check = property(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.isEmpty()) {
        return false;
    }
    // A window manager that has gone leaves the property behind; its check window goes with it.
    Window parent = None;
    Window* children = nullptr;
    unsigned int n = 0;
    bool alive = false;
    // The root window's own root and parent are of no interest, so both go into the same variable;
    // only the list of children matters.
    if (XQueryTree(d, root, &parent, &parent, &children, &n) && children) {
        alive = std::find(children, children + n, check.front()) != children + n;
        XFree(children);
    }
    return alive;
}

QRect frame(const QWidget* w) {
    Display* d = display();
    const Window top = topmostAncestor(windowOf(w));
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, top, &a)) {
        return {};
    }
    // The position is relative to the parent, here the root, and marks the border's outer corner,
    // while the size leaves the border out: a width of 100 with a border of 1 gives 102.
    return {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

bool framed(const QWidget* w) {
    if (!w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) {
        return false;
    }
    if (!windowManagerRunning()) {
        return true;
    }
    const Window client = windowOf(w);
    // Reparenting and writing the frame extents are separate steps, so both must have happened.
    // The extents are four numbers, one for each side.
    return topmostAncestor(client) != client &&
           property(client, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4;
}

QList<unsigned long> motifHints(const QWidget* w) {
    // This property's type is not one of the predefined atoms, so any type is accepted.
    return property(windowOf(w), "_MOTIF_WM_HINTS", AnyPropertyType);
}

QStringList allowedActions(const QWidget* w) {
    QStringList names;
    for (unsigned long a : property(windowOf(w), "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        // The name is allocated by Xlib and must be released with XFree.
        if (char* name = XGetAtomName(display(), a)) {
            names << QString::fromLatin1(name);
            XFree(name);
        }
    }
    return names;
}

int stackingIndex(const QWidget* w) {
    return stackingIndex(windowOf(w));
}

int stackingIndex(unsigned long window) {
    const QList<unsigned long> order =
        property(DefaultRootWindow(display()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    // The property lists windows from bottom to top, so the position serves as the height;
    // indexOf() gives -1 for a window not in it.
    return static_cast<int>(order.indexOf(window));
}

unsigned long windowId(const QWidget* w) {
    return windowOf(w);
}

unsigned long transientFor(const QWidget* w) {
    Window owner = None;
    return XGetTransientForHint(display(), windowOf(w), &owner) ? owner : 0;
}

bool keptAbove(const QWidget* w) {
    return property(windowOf(w), "_NET_WM_STATE", XA_ATOM).contains(atom("_NET_WM_STATE_ABOVE"));
}

void clearPrimarySelection() {
    XSetSelectionOwner(display(), XA_PRIMARY, None, CurrentTime);
    // Waits until the server has handled the request, so that whatever asks for the owner next, on
    // any connection, sees the change.
    XSync(display(), False);
}

bool primarySelectionOwned() {
    return XGetSelectionOwner(display(), XA_PRIMARY) != None;
}

} // namespace RealX
