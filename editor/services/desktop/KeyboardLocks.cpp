/*
 * Asks the X server, over the connection Qt already holds, for the state of a keyboard indicator
 * by its name.
 */
#include "KeyboardLocks.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace {

std::optional<bool> indicator(const char* name) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) {
        return std::nullopt;
    }
    // True looks the name up without creating it: a server that does not know it answers None,
    // which is reported as unknown, not as off.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) {
        return std::nullopt;
    }
    return on != False;
}

} // namespace

std::optional<bool> KeyboardLocks::capsLock() {
    return indicator("Caps Lock");
}

std::optional<bool> KeyboardLocks::numLock() {
    return indicator("Num Lock");
}
