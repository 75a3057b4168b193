#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QWidget;

// Real X input, and the window manager's view of our windows, on the display the tests run on.
// Input goes through xdotool (the XTEST extension), so it reaches the program the way a user's
// mouse and keyboard do, window manager and all. Every wait keeps the event loop running so
// that the program answers while it is driven.
namespace RealX {

// Runs xdotool with these arguments; false when it fails or takes more than ten seconds.
bool xdotool(const QStringList& args);
// Moves the pointer to `at` in w's coordinates and clicks `button` (1 left, 2 middle, 3 right)
// `count` times.
bool click(const QWidget* w, QPoint at, int button, int count = 1);
// Types text on the keyboard, into whichever window the X server gives the keys to.
bool type(const QString& text);

// Whether a window manager has announced itself on the root window.
bool windowManagerRunning();
// The window manager's frame around w's window, in root coordinates; w's own window when it
// is not framed.
QRect frame(const QWidget* w);
// Whether the window manager has framed w's window (with no window manager: whether the window
// is on the screen).
bool framed(const QWidget* w);
// The actions the window manager allows on w's window (_NET_WM_ALLOWED_ACTIONS), by atom name.
QStringList allowedActions(const QWidget* w);
// The Motif window manager hints on w's window: flags, functions, decorations, input mode,
// status; empty when there are none.
QList<unsigned long> motifHints(const QWidget* w);
// Where w's window stands in the window manager's stacking order: a higher number is above;
// -1 when the window manager does not manage it.
int stackingIndex(const QWidget* w);
int stackingIndex(unsigned long window);
// The X window of w's top-level window.
unsigned long windowId(const QWidget* w);
// The window that w's window is a transient of (WM_TRANSIENT_FOR); 0 when there is none.
unsigned long transientFor(const QWidget* w);
// Whether w's window asks to be above every other window (_NET_WM_STATE_ABOVE).
bool keptAbove(const QWidget* w);
// Lets go of the primary selection, so that no program holds it.
void clearPrimarySelection();
bool primarySelectionOwned();

} // namespace RealX
