#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the program's windows in an order a user can work with while the palettes float above
// the program's other windows: a modal window (a question, a file, colour or font dialog, a
// modal dialog of the program) comes up above every palette and every kept-on-top dialog, and
// a dialog kept on top (Find, Replace, the mailbox, ...) stays above the palettes when they are
// raised again. All of it is order among the program's own windows, which are tool windows and
// dialogs of the main window: the window manager keeps them above it and lets another
// program's window brought forward come up over them all, as over the main window. None of
// them is put above every program's windows. Installed on the application for as long as it
// lives; one place for every dialog.
class WindowBands : public QObject {
    Q_OBJECT
public:
    explicit WindowBands(QObject* parent = nullptr);
    ~WindowBands() override;

    // Raises x above the palettes, and raises it again whenever they are raised from now on.
    void keep_on_top(QWidget& x);
    // Raises every window kept on top that is showing: called after the palettes were raised.
    void raise_kept();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QList<QPointer<QWidget>> kept_;
};
