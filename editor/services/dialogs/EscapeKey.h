#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Escape in a dialog window clicks its Close (or Cancel) button, as in a dialog of any
// desktop: Qt does this only for its own dialog class, and the program's modeless dialogs
// are plain windows. The key reaches the window only when the control holding the keyboard
// has no use for it (an open drop-down list closes first). Owned by the window.
class EscapeKey : public QObject {
    Q_OBJECT
public:
    // From now on, Escape in `window` clicks `button`, which lies in the window.
    static void clicks(QWidget& window, QAbstractButton& button);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    EscapeKey(QWidget& window, QAbstractButton& button);

    QPointer<QAbstractButton> button_;
};
