#pragma once

#include "markup/Markup.h"
#include "tags/CommandWords.h"
#include "tags/PaletteTable.h"
#include "tags/UserCommands.h"

#include <QObject>
#include <QPointer>
#include <array>

class Host;
class Palette;
class QWidget;
class RichTextBox;
class SettingsStore;
class TabStrip;
class Tab_dialog;
class WindowBands;
struct TagTemplate;

// Tags and palettes: templates put around the selection, the command words, the seven floating
// palettes and the category strip that opens them, the right-click menu, the user's custom
// commands and the date and time. The palettes are one thing with the commands: a palette's
// tab runs a template or a command word, and the Custom palette shows the user's commands.
class TagsController : public QObject {
    Q_OBJECT
public:
    // Builds the category strip at the bottom of the host's window (a QMainWindow) and wires
    // the Tags & Tools and Custom Commands menu items the shell made.
    TagsController(Host& host, QObject* parent);
    ~TagsController() override;

    // The category strip at the bottom of the window: one tab per palette.
    TabStrip* TabStrip1 = nullptr;
    // What each command word runs; the subsystems attach their commands.
    CommandWords command_words;
    UserCommands user_commands;

    // The user's commands as the last run left them.
    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;

    // Tag templates: "|" marks where the selection goes, "`" a line break.
    void process_tag(const QString& q);
    // process_tag with the template already in its two parts: for text that holds file names
    // or what the user typed into a dialog, in which "|" and "`" are characters like any other.
    void insert_parts(const TagTemplate& t);
    // A palette's tag: a command word when it begins with "!", else a template.
    void process_comm(const QString& q);
    // Moving text in HTML5: the element at the caret and its animation in the page's head, as
    // one step to undo.
    void insert_moving_text();
    // Setup > Markup switched: the loaded palettes show the templates and tool tips of m.
    void markup_changed(Markup m);

    // The right-click menu, or the in-place editor of the value under the caret.
    void process_rightclick(Qt::MouseButton button);
    void launch_menu();

    void insert_date();
    void insert_time();
    void InsertDateTime();

    // Palettes.
    void show_palette(int index);
    void dispatch_setup(Palette* x, int index);
    void float_a_toolbar(QWidget* x, bool KeepFocus);
    void hide_the_toolbars();
    void float_the_toolbars();
    void unload_the_toolbars();
    // Palette n when it is loaded, else nullptr.
    Palette* palette(int n) const;

    // Custom commands.
    void define_tabs(bool active);
    void import_defs();
    void export_defs();
    // File > Custom Commands > Define: the Custom Commands dialog, made when first needed.
    void show_tab_dialog();
    Tab_dialog* tab_dialog() const;

private:
    void build_category_strip();
    // The two parts of t into the current document around its selection, without an undo step
    // of their own.
    void insert_around(RichTextBox& rtb, const TagTemplate& t);
    // Palette n, loaded (hidden, at its first place) when it is not.
    Palette* load_palette(int n);

    Host& host_;
    std::array<QPointer<Palette>, PaletteTable::kCount> palettes_;
    // Keeps modal windows and the dialogs kept on top above the palettes.
    WindowBands* bands_;
    QPointer<Tab_dialog> tab_dialog_;
};
