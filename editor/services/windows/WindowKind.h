#pragma once

class QWidget;

// Tells the window manager what kind of window a top-level window is, where the windowing
// system has such a notion (X11 with an EWMH window manager); elsewhere it does nothing.
class WindowKind {
public:
    // A toolbar torn off the main window: window managers give it no minimise or maximise
    // button, which some of them add to any other tool window whatever its hints say.
    static void toolbar(QWidget& window);
};
