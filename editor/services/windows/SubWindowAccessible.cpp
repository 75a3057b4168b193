/*
 * Answers accessibility queries for MDI document windows. install() registers a factory with Qt,
 * which calls it when an object needs an accessible interface; for a QMdiSubWindow it makes a
 * SubWindowAccessible. That object keeps no copy of the window's title or state but reads them
 * from the window at each query. Texts other than the name come from QAccessibleWidget.
 */
#include "SubWindowAccessible.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("QMdiSubWindow")) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(object)) {
            return new SubWindowAccessible(sub);
        }
    }
    // A null result lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

SubWindowAccessible::SubWindowAccessible(QMdiSubWindow* w)
    : QAccessibleWidget(w, QAccessible::Window) {}

QMdiSubWindow* SubWindowAccessible::sub() const {
    return static_cast<QMdiSubWindow*>(widget());
}

QString SubWindowAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // The title without the place holder of the changed mark.
        QString title = sub()->windowTitle();
        title.remove(QStringLiteral("[*]"));
        return title;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State SubWindowAccessible::state() const {
    const QMdiSubWindow* w = sub();
    QAccessible::State state;
    state.focusable = true;
    if (!w->isMaximized()) {
        state.movable = true;
        state.sizeable = true;
    }
    const QWidget* focus = QApplication::focusWidget();
    // Focus usually sits in a widget inside the window, so a focused descendant counts as well.
    state.focused = focus && (focus == w || w->isAncestorOf(focus));
    state.invisible = !w->isVisible();
    if (const QWidget* area = w->parentWidget()) {
        // Both rectangles are in the parent's coordinates, so they compare directly.
        state.offscreen = !area->rect().intersects(w->geometry());
    }
    if (const QMdiArea* mdi = w->mdiArea()) {
        state.active = mdi->activeSubWindow() == w;
    }
    state.disabled = !w->isEnabled();
    return state;
}

void SubWindowAccessible::install() {
    // The static's initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}
