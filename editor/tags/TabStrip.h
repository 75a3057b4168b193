#pragma once

#include <QTabBar>

// A strip of tabs that act as push buttons. Each tab carries a caption, a tool tip and a tag
// (a template or a command word). Pressing a tab selects it; releasing the left button over
// the strip, or Enter, activates the selected tab, so clicking the selected tab again runs it
// again. The arrow keys only move the selection.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    void add_tab(const QString& caption, const QString& tooltip, const QString& tag);
    void clear_tabs();
    QString tag(int index) const;

signals:
    // The selected tab was activated; never sent while the strip has no tabs.
    void activated();

protected:
    // A tab's tool tip is shown as written: tips name the tags a tab writes ("<b>"), which a
    // tool tip would otherwise take for its own markup and swallow.
    bool event(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};
