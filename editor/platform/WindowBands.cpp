#include "WindowBands.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Gives w the topmost band. A window not yet made takes the flag as it is made; a native
// window that exists is told through its handle, without being made again.
void make_topmost(QWidget& w) {
    if (w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        return;
    }
    QWindow* handle = w.windowHandle();
    if (!handle) {
        w.setWindowFlag(Qt::WindowStaysOnTopHint);
        return;
    }
    w.overrideWindowFlags(w.windowFlags() | Qt::WindowStaysOnTopHint);
    handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
}

} // namespace

WindowBands::WindowBands(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

WindowBands::~WindowBands() {
    qApp->removeEventFilter(this);
}

void WindowBands::keep_on_top(QWidget& x) {
    make_topmost(x);
    if (!kept_.contains(&x)) {
        kept_ << &x;
    }
    x.raise();
}

void WindowBands::raise_kept() {
    kept_.removeAll(nullptr);
    for (const QPointer<QWidget>& x : std::as_const(kept_)) {
        if (x->isVisible()) {
            x->raise();
        }
    }
}

bool WindowBands::eventFilter(QObject* watched, QEvent* e) {
    // A modal window blocks every other window of the program until it is answered, so it must
    // never sit under one: the newest window of the topmost band is the top one. It joins the
    // band once it is on its way to the screen; a window manager given the band in the middle
    // of the show leaves the window unmapped.
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->isModal()) {
            QTimer::singleShot(0, w, [w] {
                make_topmost(*w);
                w->raise();
            });
        }
    }
    return QObject::eventFilter(watched, e);
}
