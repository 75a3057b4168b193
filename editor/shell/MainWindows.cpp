/*
 * Arranges the document windows, shows new ones and lists them in a menu. child_maximized_ ties
 * these together: show_document opens a window by it and follows that window's later state
 * changes, so arranging windows can also alter how the next document opens.
 */
#include "Main.h"
#include "documents/Child.h"
#include "shell/MenuNames.h"
#include "shell/MenuText.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// Lays the shown, not minimised document windows side by side (columns) or one above the other
// (rows), sharing the workspace evenly.
void tile(QMdiArea* mdi, bool columns) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isVisible() && !sub->isMinimized()) {
            windows << sub;
        }
    }
    if (windows.isEmpty()) {
        return;
    }
    const QRect area = mdi->viewport()->rect();
    const auto n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        // A maximised window has to leave that state before it can take its share of the area. For
        // one opened through show_document, this also clears child_maximized_.
        windows[i]->showNormal();
        if (columns) {
            // Each edge is worked out from the whole width, so rounding leaves no gap: 1000 among
            // three gives edges 0, 333 and 666, and widths 333, 333 and 334.
            const int x = area.width() * i / n;
            windows[i]->setGeometry(x, 0, area.width() * (i + 1) / n - x, area.height());
        } else {
            const int y = area.height() * i / n;
            windows[i]->setGeometry(0, y, area.width(), area.height() * (i + 1) / n - y);
        }
    }
}

// Lines up the minimised document windows along the bottom of the workspace.
void arrangeIcons(QMdiArea* mdi) {
    const QRect area = mdi->viewport()->rect();
    int x = 0, y = area.bottom();
    for (QMdiSubWindow* sub : mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible() || !sub->isMinimized()) {
            continue;
        }
        const QSize size = sub->size();
        // Starts a new row above when the icon would not fit; at x 0 it stays, since a fresh row
        // would be no wider.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        // bottom() is the last row inside the area, hence the 1: with 599 and an icon 30 high, the
        // top is 570 and rows 570 to 599 are covered.
        sub->move(x, y - size.height() + 1);
        x += size.width();
    }
}

} // namespace

void Main::arrange_windows(const QString& how) {
    if (how == MenuItem::Cascade) {
        mdi_->cascadeSubWindows();
    } else if (how == MenuItem::TileHoriz) {
        tile(mdi_, false);
    } else if (how == MenuItem::TileVertically) {
        tile(mdi_, true);
    } else if (how == MenuItem::Iconize) {
        arrangeIcons(mdi_);
    }
}

void Main::show_document(QMdiSubWindow* sub) {
    // A minimised document says nothing about how the user likes the others.
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                if (!now.testFlag(Qt::WindowMinimized)) {
                    child_maximized_ = now.testFlag(Qt::WindowMaximized);
                }
            });
    if (child_maximized_) {
        sub->showMaximized();
    } else {
        sub->show();
    }
}

void Main::build_window_list(QMenu* window) {
    // The fixed items stay; the list of open documents after them is made anew each time.
    const QList<QAction*> items = window->actions();
    for (QAction* item : items) {
        if (item->property("windowList").toBool()) {
            window->removeAction(item);
            // removeAction only takes the item off the menu, which still owns it; without this,
            // old entries would pile up with each rebuild.
            item->deleteLater();
        }
    }
    if (documents_.isEmpty()) {
        return;
    }
    QAction* line = window->addSeparator();
    line->setProperty("windowList", true);
    int number = 1;
    for (Child* doc : std::as_const(documents_)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(doc->parentWidget());
        // The title goes in last, so percent signs in it are not taken for places to fill. The
        // tenth entry has 1 as its access key again, as the mark stands before the first digit.
        QAction* entry = window->addAction(
            QStringLiteral("&%1 %2").arg(number++).arg(MenuText::of(doc->windowTitle())));
        entry->setProperty("windowList", true);
        entry->setCheckable(true);
        entry->setChecked(sub == mdi_->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, sub, doc] {
            // The document may have closed since the list was made, so its pointer is looked up
            // before it or its window is used.
            if (documents_.contains(doc)) {
                sub->showNormal();
                mdi_->setActiveSubWindow(sub);
                current_form = doc;
                test_refocus();
            }
        });
    }
}
