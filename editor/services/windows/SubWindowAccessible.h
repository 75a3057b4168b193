#pragma once

#include <QAccessibleWidget>

class QMdiSubWindow;

// What assistive technology is told about a document window inside the main window. Qt's own
// account calls a document window off the screen whenever any part of it lies outside the
// main window's document area, which cascaded windows always do, so that a screen reader
// skips the document being edited. Here a window is off the screen only when none of it can be
// seen, and the active document window says that it is the active one.
class SubWindowAccessible : public QAccessibleWidget {
public:
    explicit SubWindowAccessible(QMdiSubWindow* w);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // Makes every document window of the program answer through this class.
    static void install();

private:
    QMdiSubWindow* sub() const;
};
