#include "WindowBands.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

WindowBands::WindowBands(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

WindowBands::~WindowBands() {
    qApp->removeEventFilter(this);
}

void WindowBands::keep_on_top(QWidget& x) {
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
    // never sit under one: the newest is raised above them all once it is on its way to the
    // screen (a window manager asked in the middle of the show may not have it yet).
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && w->isModal()) {
            QTimer::singleShot(0, w, [w] { w->raise(); });
        }
    }
    return QObject::eventFilter(watched, e);
}
