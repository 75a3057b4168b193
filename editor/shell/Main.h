#pragma once

#include "shell/Host.h"
#include "shell/RecentFiles.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QMainWindow>

class ChecksController;
class TagAidsController;
class ConversionsController;
class DocumentsController;
class GeneratorsController;
class HelpViewer;
class LivePreviewController;
class PreviewController;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class SearchController;
class SiteToolsController;
class TagsController;
class UndoController;
class ViewAidsController;

// The main window: the application. It owns the settings read at start-up, the open
// documents, the one undo history and the recent-file list, and is the host of the features:
// each feature's controller is built with it and reached here by its accessor.
//
// The Ui and the SettingsStore are the caller's and must outlive the window.
class Main : public QMainWindow, public Host {
    Q_OBJECT
public:
    Main(Ui& ui, SettingsStore& settings, const QStringList& commandLine = {},
         QWidget* parent = nullptr);
    ~Main() override;

    // Shared state of the main window, and the settings the shell itself keeps.
    QFont def_font;
    int restore_me = 0;
    qint32 files_open = 0;
    QWidget* current_form = nullptr;
    bool new_doc_at_startup = true;
    // Setup > Syntax Colouring: whether documents are drawn with their markup coloured.
    bool syntax_colouring = true;
    // Setup > Markup: the HTML every writer of markup writes.
    Markup markup_mode = Markup::Html5;
    RecentFiles recent;
    // The help file; beside the program unless changed.
    QString help_file = default_help_file();
    static QString default_help_file();

    // The features' controllers.
    DocumentsController& documents_controller() const { return *documents_controller_; }
    UndoController& undo_controller() const { return *undo_controller_; }
    TagsController& tags() const { return *tags_; }
    GeneratorsController& generators() const { return *generators_; }
    PreviewController& preview() const { return *preview_; }
    SiteToolsController& sitetools() const { return *sitetools_; }
    ConversionsController& conversions() const { return *conversions_; }
    SearchController& search() const { return *search_; }
    ChecksController& checks() const { return *checks_; }
    LivePreviewController& live_preview() const { return *live_preview_; }
    TagAidsController& tag_aids() const { return *tag_aids_; }
    ViewAidsController& view_aids() const { return *view_aids_; }

    // Start-up, a later start's hand-over, activation and shutdown.
    void parse_command_line(const QString& text);
    void open_handed_over(const QStringList& names);
    void on_activate();
    void do_exit();
    bool exited() const { return exited_; }

    // The window's parts, as tests and users' scripts reach them.
    QMdiArea* mdi() const { return mdi_; }
    QAction* toolbar_button(int number) const { return buttons_.value(number - 1); }
    QLabel* status_panel(int number) const { return panels_.value(number - 1); }
    HelpViewer* help_viewer() const { return help_viewer_; }
    void toolbar_click(const QString& word);
    void toggle_new_doc_at_startup();

    // The host: the window, its seams and the documents' workspace (written in shell/).
    QWidget* window() override { return this; }
    Ui& ui() override { return ui_; }
    SettingsStore& settings() override { return settings_; }
    // The current document window, or nullptr when current_form is the main window.
    Child* current_child() const override;
    QList<Child*> documents() const override { return documents_; }
    QAction* menu_item(const QString& name) const override { return menuItems_.value(name); }
    void addBottomDock(QDockWidget* dock) override;
    void setCurrentDocument(Child* doc) override;
    void addDocument(Child* doc) override;
    void showDocument(Child* doc) override;
    void child_unloaded(Child* child) override;
    void test_refocus() override;
    void update_labels(int refocus) override;
    void set_undo_buttons() override;
    void process_recent(const QString& n) override;
    void renameRecentFile(const QString& from, const QString& to) override;
    void Help_launch(int hc) override;
    QFont defaultFont() const override { return def_font; }
    void setDefaultFont(const QFont& font) override { def_font = font; }
    bool syntaxColouring() const override { return syntax_colouring; }
    Markup markup() const override { return markup_mode; }
    void set_markup(Markup m);
    LongRun& long_run() override { return *long_run_; }
    void sendPalettesAway() override;
    void bringPalettesBack() override;
    void open_in_browser(const QString& url) override;

    // The host's operations that the features carry out, forwarded to their controllers.
    void do_new(int show) override;
    void do_open(const QString& filename) override;
    void do_close() override;
    void do_status(int always) override;
    int do_save() override;
    bool do_saveas(bool ok_to_overwrite) override;
    void do_paste_selection(int pos) override;
    void undo_push() override;
    void typing_starts(Child& doc) override;
    void typing_ended(Child& doc, bool changed, bool lineBreak) override;
    void process_tag(const QString& q) override;
    void insert_parts(const TagTemplate& t) override;
    CommandWords& command_words() override;
    void process_rightclick(Qt::MouseButton button) override;
    void float_a_toolbar(QWidget* x, bool KeepFocus) override;
    void hide_the_toolbars() override;
    void float_the_toolbars() override;
    QString locate_file(const QString& t, const QString& f, const QString& p,
                        int check_file) override;
    bool edit_value_at_caret() override;
    void offer_table_columns(int columns) override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void open_pattern(const QString& name);
    void read_settings();
    void write_settings();
    // The window's place, size and maximised state, kept between runs: restore returns false
    // when there is none to restore (a first run, or a place off every screen), and the window
    // is fitted to its first place instead.
    void read_window_place();
    void write_window_place();
    bool restore_window_place();
    void fit_to_frame();
    // Shows a new document's window maximised or not, as the user last left one.
    void show_document(QMdiSubWindow* sub);
    // The menus, toolbar and status line, and the commands only they run.
    void build_menus();
    void build_toolbar();
    void build_status_bar();
    void update_clock_panels();
    void build_window_list(QMenu* window);
    QAction* add_item(QMenu* menu, const QString& name, const QString& caption,
                      const QString& shortcut = {});
    QMenu* add_menu(QMenu* parent, const QString& name, const QString& caption);
    void enable_buttons(bool state);
    void toggle_syntax_colouring();
    void show_recent();
    void go_to_line();
    void show_about();
    void arrange_windows(const QString& how);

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
    ChecksController* checks_ = nullptr;
    LivePreviewController* live_preview_ = nullptr;
    TagAidsController* tag_aids_ = nullptr;
    ViewAidsController* view_aids_ = nullptr;
    bool exited_ = false;
    bool closing_ = false;
    // The window's first place and size, frame included, while it is still to be fitted to
    // its frame; and the frame it was last fitted to.
    QRect designed_frame_;
    QMargins fitted_frame_;
    // The place read at start-up: the inner area, and whether the window was maximised.
    QRect saved_place_;
    bool saved_maximized_ = false;
    // Whether the document windows fill the workspace as the user last left them (on a first
    // run they do).
    bool child_maximized_ = true;
};
