#include "EscapeKey.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

void EscapeKey::clicks(QWidget& window, QAbstractButton& button) {
    new EscapeKey(window, button);
}

EscapeKey::EscapeKey(QWidget& window, QAbstractButton& button)
    : QObject(&window), button_(&button) {
    window.installEventFilter(this);
}

bool EscapeKey::eventFilter(QObject* watched, QEvent* e) {
    // A key that the control holding the keyboard passed on comes to the window itself. A
    // click of a button that is off does nothing, as the button's own click would.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && button_) {
            button_->click();
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}
