#pragma once

#include <QAbstractScrollArea>
#include <QApplication>

// The window has caught up with the work: the events it queued are handled and the control's
// visible part is drawn again. That is what the user waits for, so every clock stops after it.
inline void settle(QAbstractScrollArea& area) {
    QApplication::processEvents();
    area.viewport()->repaint();
}

// The same for a whole window: handled events, and every widget of it drawn again.
inline void settle(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
}
