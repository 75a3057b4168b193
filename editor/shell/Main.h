#pragma once

#include "shell/Host.h"
#include "shell/RecentFiles.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class Child;
class ConversionsController;
class DocumentsController;
class GeneratorsController;
class HelpViewer;
class LongRun;
class PBForm;
class PreviewController;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class SearchController;
class SettingsStore;
class SiteToolsController;
class TagsController;
class Ui;
class UndoController;

// The main window: the application. It owns the settings read at start-up, the open
// documents, the one undo history and the recent-file list. Its operations are written beside the
// subsystem they belong to (documents/, tags/, shell/, ...); this header is where they meet.
//
// The Ui and the SettingsStore are the caller's and must outlive the window.
class Main : public QMainWindow, public Host {
    Q_OBJECT
public:
    Main(Ui& ui, SettingsStore& settings, const QStringList& commandLine = {},
         QWidget* parent = nullptr);
    ~Main() override;

    // Shared state of the main window.
    QFont def_font;
    int restore_me = 0;
    qint32 files_open = 0;
    QWidget* current_form = nullptr;

    // Settings held privately by the shell, public here so that the Parts that use them reach
    // them the way they reach the shared state.
    bool new_doc_at_startup = true;
    // Setup > Syntax Colouring: whether documents are drawn with their markup coloured.
    bool syntax_colouring = true;
    RecentFiles recent;

    // The host of the features.
    QWidget* window() override { return this; }
    Ui& ui() override { return ui_; }
    SettingsStore& settings() override { return settings_; }
    // The current document window, or nullptr when current_form is the main window.
    Child* current_child() const override;
    QList<Child*> documents() const override { return documents_; }
    QMdiArea* mdi() const { return mdi_; }
    QAction* menu_item(const QString& name) const override { return menuItems_.value(name); }
    QAction* toolbar_button(int number) const { return buttons_.value(number - 1); }
    QLabel* status_panel(int number) const { return panels_.value(number - 1); }

    // Start-up, activation and shutdown.
    void parse_command_line(const QString& text);
    void open_pattern(const QString& name);
    // Names handed over by a later start of the program: opened as its command line would have
    // opened them, then the window comes to the front.
    void open_handed_over(const QStringList& names);
    void on_activate();
    void do_exit();
    bool exited() const { return exited_; }

    // Menus and toolbar.
    void enable_buttons(bool state);
    void set_undo_buttons() override;
    void toggle_new_doc_at_startup();
    void toggle_syntax_colouring();
    void toolbar_click(const QString& word);

    // Recent files.
    void show_recent();
    void process_recent(const QString& n) override;
    void renameRecentFile(const QString& from, const QString& to) override;

    // Status line, windows and help.
    void update_labels(int refocus) override;
    // Edit > Go to Line: the caret to the start of the line the user names.
    void go_to_line();
    void Help_launch(int hc) override;
    HelpViewer* help_viewer() const { return help_viewer_; }
    // The help file; beside the program unless changed.
    QString help_file = default_help_file();
    static QString default_help_file();
    void show_about();
    void arrange_windows(const QString& how);

    // Documents (written in documents/, the windows' workspace in shell/).
    DocumentsController& documents_controller() const { return *documents_controller_; }
    void do_new(int show) override;
    void do_open(const QString& filename) override;
    void do_close() override;
    void do_status(int always) override;
    void test_refocus() override;
    void setCurrentDocument(Child* doc) override;
    void addDocument(Child* doc) override;
    void showDocument(Child* doc) override;
    void child_unloaded(Child* child) override;
    int do_save() override;
    bool do_saveas(bool ok_to_overwrite) override;
    void save_all_changed();

    // Undo and redo: the history and the switch.
    UndoController& undo_controller() const { return *undo_controller_; }
    void undo_push() override;
    void redo_push();
    void do_undo();
    void do_redo();
    void clear_undo();
    void toggle_undo_feature();
    void typing_starts(Child& doc) override;
    void typing_ended(Child& doc, bool changed, bool lineBreak) override;

    // Clipboard, printing and the default font.
    void do_cut();
    void do_copy();
    void do_paste();
    void do_paste_selection(int pos) override;
    void do_select_all();
    void do_print();
    void choose_default_font();
    QFont defaultFont() const override { return def_font; }
    void setDefaultFont(const QFont& font) override { def_font = font; }
    bool syntaxColouring() const override { return syntax_colouring; }

    // Tags, palettes and custom commands (written in tags/); these forward to the controller.
    TagsController& tags() const { return *tags_; }
    void process_tag(const QString& q) override;
    void insert_parts(const TagTemplate& t) override;
    CommandWords& command_words() override;
    void process_comm(const QString& q);
    void process_rightclick(Qt::MouseButton button) override;
    void float_a_toolbar(QWidget* x, bool KeepFocus) override;
    void hide_the_toolbars() override;
    void float_the_toolbars() override;
    void unload_the_toolbars();
    void sendPalettesAway() override;
    void bringPalettesBack() override;

    // The generators: their dialogs, the colour, link, image and sound commands, the file
    // chooser. The host's file chooser, the converters' column count and the right-click
    // menu's new row pass through to them.
    GeneratorsController& generators() const { return *generators_; }
    QString locate_file(const QString& t, const QString& f, const QString& p,
                        int check_file) override;
    bool edit_value_at_caret() override;
    void offer_table_columns(int columns) override;
    void do_newrow();

    // Browser preview: the browser slots and the preview page.
    PreviewController& preview() const { return *preview_; }

    // Site tools: the cross-reference and the lower-casing of file names.
    SiteToolsController& sitetools() const { return *sitetools_; }

    // The one runner of long work, which every long operation goes through, one at a time.
    LongRun& long_run() override;
    // Its progress window (written in shell/). pbar_val returns whether the user asked to stop.
    void pbar_setup(qsizetype a, qsizetype b, const QString& t);
    bool pbar_val(qsizetype v);
    // The window, made (hidden, flag clear) on first reference; each run unloads it at its end.
    PBForm* pbform();
    void unload_pbform();

    // Conversions: the four converters, File > Import and the drag-and-drop mailbox.
    ConversionsController& conversions() const { return *conversions_; }

    // Find and replace (written in search/); the toolbar's Find and Replace forward to it.
    SearchController& search() const { return *search_; }
    void do_find(bool replace);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void read_settings();
    void write_settings();
    // The main window's place, size and maximised state, kept between runs: restore returns
    // false when there is none to restore (a first run, or a place off every screen).
    void read_window_place();
    void write_window_place();
    bool restore_window_place();
    // Puts the window at its first place (a first run, or a place off every screen).
    void fit_to_frame();
    // Shows a new document's window maximised or not, as the user last left one, and follows
    // the user's choice from then on.
    void show_document(QMdiSubWindow* sub);
    void build_menus();
    void build_toolbar();
    void build_status_bar();
    void update_clock_panels();
    void build_window_list(QMenu* window);
    QAction* add_item(QMenu* menu, const QString& name, const QString& caption,
                      const QString& shortcut = {});
    QMenu* add_menu(QMenu* parent, const QString& name, const QString& caption);

    Ui& ui_;
    SettingsStore& settings_;
    QMdiArea* mdi_ = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QList<Child*> documents_;
    QHash<QString, QAction*> menuItems_;
    QList<QAction*> buttons_;
    QList<QLabel*> panels_;
    HelpViewer* help_viewer_ = nullptr;
    PreviewController* preview_ = nullptr;
    DocumentsController* documents_controller_ = nullptr;
    UndoController* undo_controller_ = nullptr;
    GeneratorsController* generators_ = nullptr;
    LongRun* long_run_;
    TagsController* tags_ = nullptr;
    ConversionsController* conversions_ = nullptr;
    SiteToolsController* sitetools_ = nullptr;
    SearchController* search_ = nullptr;
    bool exited_ = false;
    bool closing_ = false;
    // The window's first place and size, frame included, while it is still to be fitted to
    // its frame; and the frame it was last fitted to.
    QRect designed_frame_;
    QMargins fitted_frame_;
    // The place read at start-up: the inner area, and whether the window was maximised.
    QRect saved_place_;
    bool saved_maximized_ = false;
    // Whether the document windows fill the workspace: as the user last left them, kept between
    // runs; on a first run they do.
    bool child_maximized_ = true;
};
