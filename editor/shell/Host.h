#pragma once

#include <QList>
#include <QString>

class Child;
class QAction;
class QWidget;
class SettingsStore;
class Ui;

// What a feature needs of the application, and all it may reach of it. The main window
// implements it; each feature's controller is built with a Host and talks to the program
// through it alone, so that a feature depends on this header rather than on the window and
// every other feature behind it.
class Host {
public:
    virtual ~Host() = default;

    // The window a feature's dialogs belong to, and where it finds what it needs to start.
    virtual QWidget* window() = 0;
    virtual Ui& ui() = 0;
    virtual SettingsStore& settings() = 0;

    // Documents: the current one (nullptr when none is open) and all of them, oldest first.
    virtual Child* current_child() const = 0;
    virtual QList<Child*> documents() const = 0;
    virtual void do_new(int show) = 0;
    virtual void do_open(const QString& filename) = 0;

    // What every command on a document does: a snapshot before it changes the text, the
    // document's caption and the status line after, and the focus given back to the text.
    virtual void undo_push() = 0;
    virtual void do_status(int always) = 0;
    virtual void update_labels(int refocus) = 0;
    virtual void test_refocus() = 0;

    // The help topic with that context number.
    virtual void Help_launch(int hc) = 0;

    // A menu item or toolbar command the shell made, by its object name: a feature connects
    // its own operation to it.
    virtual QAction* menu_item(const QString& name) const = 0;

    // The file chooser every choice of a file but Open and Save As goes through.
    virtual QString locate_file(const QString& t, const QString& f, const QString& p,
                                int check_file) = 0;

    // The palettes leave the screen while another program is in front on the user's behalf
    // (a browser showing a preview), and come back when the main window is next activated, or
    // at once when that program did not start.
    virtual void sendPalettesAway() = 0;
    virtual void bringPalettesBack() = 0;
};
