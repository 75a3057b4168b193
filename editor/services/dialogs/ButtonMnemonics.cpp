/*
 * Filters the application's events and turns an unambiguous shortcut of an enabled button into an
 * immediate click, passing everything else on.
 */
#include "ButtonMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>

ButtonMnemonics::ButtonMnemonics(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

ButtonMnemonics::~ButtonMnemonics() {
    qApp->removeEventFilter(this);
}

bool ButtonMnemonics::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::Shortcut) {
        return QObject::eventFilter(watched, e);
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* shortcut = static_cast<QShortcutEvent*>(e);
    if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut() ||
        !button->isEnabled()) {
        return QObject::eventFilter(watched, e);
    }
    // Where Qt's delayed click takes the focus, so does this one.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus)) {
        button->setFocus(Qt::ShortcutFocusReason);
    }
    // Comes last because a slot run by the click may delete the button. Returning true then keeps
    // the event from the button, which would click again.
    button->click();
    return true;
}
