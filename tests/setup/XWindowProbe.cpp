/*
 * Polls an X display until a window with a given title carries a given property, then returns that
 * property's items. Open makes the connection and the probe owns it until its destructor closes
 * it. Property searches the window tree from the root in each round, so a window created or
 * retitled between two rounds is still found. Titles and the property asked for go through the
 * same reader.
 */
#include "XWindowProbe.h"

#include <QDeadlineTimer>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>

namespace {

Display* Dpy(void* display) {
    return static_cast<Display*>(display);
}

// The raw items of a property, or nothing.
std::optional<std::vector<unsigned long>> Read(Display* display, Window window, Atom property,
                                               Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length 1024 counts 32-bit units, so at most 4096 bytes come back. A property the window
    // lacks is still a Success, but with null data.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                           &count, &after, &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::vector<unsigned long> items;
    for (unsigned long i = 0; i < count; ++i) {
        // Xlib hands over format 32 items as unsigned long, which is eight bytes on 64-bit Linux,
        // so stepping by 32-bit integers would split each item.
        items.push_back(format == 32   ? reinterpret_cast<unsigned long*>(data)[i]
                        : format == 16 ? reinterpret_cast<unsigned short*>(data)[i]
                                       : data[i]);
    }
    XFree(data);
    return items;
}

std::optional<Window> FindTitled(Display* display, Window window, const QByteArray& title) {
    const auto name = Read(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                           XInternAtom(display, "UTF8_STRING", False));
    // The lengths must agree too, so a title that only begins alike is no match. The cast keeps
    // bytes above 127 positive where char is signed: 0xC3 must compare as 195.
    if (name && std::equal(name->begin(), name->end(), title.begin(), title.end(),
                           [](unsigned long a, char b) { return a == static_cast<uchar>(b); })) {
        return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    // The search ends at the first match but still reaches XFree below, since Xlib allocated the
    // list.
    for (unsigned int i = 0; i < count && !found; ++i) {
        found = FindTitled(display, children[i], title);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

} // namespace

std::optional<XWindowProbe> XWindowProbe::Open(const QString& display) {
    Display* opened = XOpenDisplay(display.toLocal8Bit().constData());
    if (opened == nullptr) {
        return std::nullopt;
    }
    return XWindowProbe(opened);
}

// The emptied source keeps its destructor from closing the connection that Open moves into its
// result.
XWindowProbe::XWindowProbe(XWindowProbe&& other) noexcept : m_display(other.m_display) {
    other.m_display = nullptr;
}

XWindowProbe::~XWindowProbe() {
    if (m_display != nullptr) {
        XCloseDisplay(Dpy(m_display));
    }
}

std::optional<std::vector<unsigned long>>
XWindowProbe::Property(const QString& title, const QByteArray& property, int timeoutMs) const {
    Display* display = Dpy(m_display);
    const Atom atom = XInternAtom(display, property.constData(), False);
    // The program may still be starting, or still be setting up its window.
    for (const QDeadlineTimer deadline(timeoutMs);; QThread::msleep(20)) {
        if (const auto window = FindTitled(display, DefaultRootWindow(display), title.toUtf8())) {
            if (auto items = Read(display, *window, atom, AnyPropertyType)) {
                return items;
            }
        }
        // Tested after the search, so a timeout of 0 still gets one attempt.
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
    }
}
