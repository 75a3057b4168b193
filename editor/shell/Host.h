#pragma once

#include "markup/Markup.h"

#include <QList>
#include <QString>
#include <Qt>

class Child;
class CommandWords;
class LongRun;
class QFont;
class QAction;
class QDockWidget;
class QWidget;
class SettingsStore;
class Ui;
struct TagTemplate;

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
    // Save of the current document (0 when it was not saved): a document asked about at its
    // close is saved by the same command as File > Save.
    virtual int do_save() = 0;
    // The right-click menu's Save As and Close.
    virtual bool do_saveas(bool ok_to_overwrite) = 0;
    virtual void do_close() = 0;

    // The document windows live in the shell's workspace, which keeps their list, their count
    // and which of them is current; the documents' own operations tell it of each change.
    // doc becomes the current document; nullptr makes none current (the main window itself).
    virtual void setCurrentDocument(Child* doc) = 0;
    // A new document window joins the workspace, hidden, and is counted among the open ones.
    virtual void addDocument(Child* doc) = 0;
    // Shows a document window, maximised or not as the user last left one.
    virtual void showDocument(Child* doc) = 0;
    // A document window was unloaded: it leaves the list and its undo steps go with it.
    virtual void child_unloaded(Child* child) = 0;

    // What a new document's text control takes: the default font, and whether its markup is
    // coloured (Setup > Syntax Colouring).
    virtual QFont defaultFont() const = 0;
    virtual void setDefaultFont(const QFont& font) = 0;
    virtual bool syntaxColouring() const = 0;
    // Which HTML the palettes, dialogs and converters write (Setup > Markup); the user's own
    // commands are the user's text and are written as they stand in either.
    virtual Markup markup() const = 0;

    // What every command on a document does: a snapshot before it changes the text, the
    // document's caption and the status line after, and the focus given back to the text.
    virtual void undo_push() = 0;
    virtual void do_status(int always) = 0;
    virtual void update_labels(int refocus) = 0;
    virtual void test_refocus() = 0;
    // Undo and Redo enabled for what the current document can take back.
    virtual void set_undo_buttons() = 0;
    // A keystroke that may type into doc is about to be applied, and then was: a run of typing
    // is one undo step, its snapshot taken before its first change.
    virtual void typing_starts(Child& doc) = 0;
    virtual void typing_ended(Child& doc, bool changed, bool lineBreak) = 0;
    // The X selection pasted at character position pos of the current document (the middle
    // button under X11).
    virtual void do_paste_selection(int pos) = 0;
    // A mouse button released over the current document's text: the right one edits the
    // value under the caret or opens the tag menu.
    virtual void process_rightclick(Qt::MouseButton button) = 0;
    // A file opened or saved goes to the top of the recent-file list.
    virtual void process_recent(const QString& n) = 0;
    // A file renamed on disk keeps its place in the recent-file list under its new name.
    virtual void renameRecentFile(const QString& from, const QString& to) = 0;

    // Markup into the current document at the caret, around the selection, as one edit that
    // can be undone: a template with "|" between its two parts and "`" for line breaks, or the
    // two parts already apart (for text holding file names or what the user typed, in which
    // those are characters like any other).
    virtual void process_tag(const QString& q) = 0;
    virtual void insert_parts(const TagTemplate& t) = 0;
    // The words the palettes' tabs run; each feature attaches its own commands.
    virtual CommandWords& command_words() = 0;

    // The one runner of long work, through which every long operation runs, one at a time.
    virtual LongRun& long_run() = 0;

    // The help topic with that context number.
    virtual void Help_launch(int hc) = 0;

    // A menu item or toolbar command the shell made, by its object name: a feature connects
    // its own operation to it.
    virtual QAction* menu_item(const QString& name) const = 0;
    // A feature's list that lives below the documents (the Problems list): the window docks it
    // there and owns it.
    virtual void addBottomDock(QDockWidget* dock) = 0;

    // The Create Table dialog offers that many columns next: a table made by a converter is
    // widened by the next table dialog like one made by the dialog itself.
    virtual void offer_table_columns(int columns) = 0;

    // The file chooser every choice of a file but Open and Save As goes through.
    virtual QString locate_file(const QString& t, const QString& f, const QString& p,
                                int check_file) = 0;

    // The floating palettes: a dialog of a feature kept above them, without the keyboard when
    // KeepFocus; all of them out of sight while a window that covers the main window is up, and
    // back after it.
    virtual void float_a_toolbar(QWidget* x, bool KeepFocus) = 0;
    virtual void hide_the_toolbars() = 0;
    virtual void float_the_toolbars() = 0;

    // Edits the value under the caret when it names a link or a file; false when it names
    // nothing the program knows. The right-click menu gives way to it.
    virtual bool edit_value_at_caret() = 0;

    // Opens the page at url in the user's browser (the current slot's, else the desktop's): Live
    // Preview's pages are not files, but they open the way a preview does.
    virtual void open_in_browser(const QString& url) = 0;

    // The palettes leave the screen while another program is in front on the user's behalf
    // (a browser showing a preview), and come back when the main window is next activated, or
    // at once when that program did not start.
    virtual void sendPalettesAway() = 0;
    virtual void bringPalettesBack() = 0;
};
