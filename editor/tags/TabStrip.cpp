/*
 * Turns a tab bar into a row of push buttons by storing a tag with each tab and emitting
 * activated() on a left release or Enter. The signal carries no index, so a receiver reads
 * currentIndex() and then tag().
 */
#include "TabStrip.h"

#include "services/windows/Twips.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    // Tabs keep their natural widths, which is what the palettes size themselves by; tabs that
    // do not fit are reached with the scroll buttons.
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
}

void TabStrip::add_tab(const QString& caption, const QString& tooltip, const QString& tag) {
    const int index = addTab(caption);
    setTabToolTip(index, tooltip);
    setTabData(index, tag);
}

bool TabStrip::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip) {
        return QTabBar::event(e);
    }
    const auto* help = static_cast<QHelpEvent*>(e);
    const int index = tabAt(help->pos());
    const QString tip = index >= 0 ? tabToolTip(index) : QString();
    // Covers both a pointer beside the tabs and a tab without a tip, such as <H4>; a tip still
    // showing from another tab is taken down.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("<p style=\"white-space: pre\">") + tip.toHtmlEscaped() +
                               QStringLiteral("</p>"),
                           this, tabRect(index));
    }
    return true;
}

void TabStrip::clear_tabs() {
    // Removing from the end leaves the indices of the remaining tabs unchanged.
    while (count() > 0) {
        removeTab(count() - 1);
    }
}

QString TabStrip::tag(int index) const {
    return tabData(index).toString();
}

void TabStrip::mouseReleaseEvent(QMouseEvent* e) {
    // The base class finishes its own release handling before activated() is sent, since a
    // receiver may open windows or rebuild the tabs.
    QTabBar::mouseReleaseEvent(e);
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton && currentIndex() >= 0 &&
        Twips::testxy(Twips::fromPixelsX(pos.x()), Twips::fromPixelsY(pos.y()), this)) {
        emit activated();
    }
}

void TabStrip::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (currentIndex() >= 0) {
            emit activated();
        }
        return;
    }
    QTabBar::keyPressEvent(e);
}
