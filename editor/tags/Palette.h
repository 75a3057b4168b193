#pragma once

#include "markup/Markup.h"

#include <QWidget>

class Host;
class TabStrip;
class TagsController;

// A floating tag palette: a small tool window above the program's windows (and, like them,
// under another program's window brought forward) that holds one tab strip and never takes
// the keyboard focus, neither by being shown nor by a click. Activating a tab runs its tag
// through the controller's process_comm. Closing the window unloads it.
class Palette : public QWidget {
    Q_OBJECT
public:
    // Builds palette number n (0-6) with its caption and, except for the Custom palette whose
    // tabs the controller puts in, its fixed tabs. The window is not shown.
    Palette(Host& host, TagsController& tags, int n);

    // The stacking number: where the palette first places itself.
    int relpos;
    TabStrip* strip() const { return strip_; }

    // First placement: 200 twips right of the main window's left edge, 1500 twips plus relpos
    // framed palette heights above its bottom edge.
    void place();
    // Fits the strip and the window to the strip's tabs: one row high, at least 2300 twips wide
    // so that the caption can be read, at most two thirds of the screen.
    void resize_tabstrip();
    // Gives the fixed tabs the templates and tool tips of markup m: those of the markup the
    // user chose, so that a click writes it and the tool tip says what is written.
    void show_markup(Markup m);

signals:
    void unloaded(int relpos);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void run_selected();

    Host& host_;
    TagsController& tags_;
    TabStrip* strip_;
    const int number_;
    int helpTopic_;
};
