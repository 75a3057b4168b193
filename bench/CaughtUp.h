#pragma once

#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

// What a user waits for after an action: not only the handler's own time, but the time until
// the window has caught up with it, which is when the event loop has run until nothing was
// pending and the visible part of the document has been painted again.
struct Waited {
    // Until the handler returned.
    double handler = 0;
    // Until the window had caught up.
    double caughtUp = 0;
};

// Runs the event loop until it has nothing left to do, then paints the view's visible part.
inline void catchUp(QAbstractScrollArea& view) {
    QAbstractEventDispatcher* loop = QCoreApplication::eventDispatcher();
    // A bound, in case something keeps posting work: a caught-up program does not.
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!loop->processEvents(QEventLoop::AllEvents)) {
            break;
        }
    }
    QCoreApplication::sendPostedEvents();
    view.viewport()->repaint();
}

// Times the action and the catching up of the view it leaves (asked for once the action is done:
// an action may make the view).
inline Waited waited(const std::function<void()>& action,
                     const std::function<QAbstractScrollArea&()>& view) {
    QElapsedTimer t;
    t.start();
    action();
    Waited w;
    w.handler = static_cast<double>(t.nsecsElapsed()) / 1e6;
    catchUp(view());
    w.caughtUp = static_cast<double>(t.nsecsElapsed()) / 1e6;
    return w;
}
