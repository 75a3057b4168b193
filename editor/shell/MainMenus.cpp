#include "Main.h"
#include "documents/Child.h"
#include "documents/UndoController.h"
#include "preview/BrowserSlots.h"
#include "textcontrol/RichTextBox.h"
#include "textcontrol/SyntaxColouring.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {

// The items that exist only while a document is open, in the order they are switched.
const char* const kDocumentItems[] = {
    "Save",          "SaveAs",        "SaveAll",    "PrintDoc",  "ImportTable",    "ImportText",
    "Import",        "ImportOutline", "Cut",        "Copy",      "Paste",          "SelectAll",
    "Find",          "Replace",       "Cascade",    "TileHoriz", "TileVertically", "Iconize",
    "LaunchBrowser", "SeLLaunch",     "CrossRef",   "CrossRefA", "CrossRefU",      "LowerCaseNames",
    "InsDate",       "InsTime",       "InsDateTime"};

} // namespace

QAction* Main::add_item(QMenu* menu, const QString& name, const QString& caption,
                        const QString& shortcut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) {
        item->setShortcut(QKeySequence(shortcut));
    }
    menuItems_.insert(name, item);
    return item;
}

QMenu* Main::add_menu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menuItems_.insert(name, menu->menuAction());
    return menu;
}

void Main::build_menus() {
    auto separator = [this](QMenu* menu, const QString& name) {
        QAction* s = menu->addSeparator();
        s->setObjectName(name);
        menuItems_.insert(name, s);
        return s;
    };

    QMenu* file = add_menu(nullptr, QStringLiteral("file"), QStringLiteral("&File"));
    connect(add_item(file, QStringLiteral("New"), QStringLiteral("&New Blank Document"),
                     QStringLiteral("Ctrl+N")),
            &QAction::triggered, this, [this] { do_new(1); });
    add_item(file, QStringLiteral("NewHTML"), QStringLiteral("New &HTML Document"));
    connect(
        add_item(file, QStringLiteral("Openf"), QStringLiteral("&Open"), QStringLiteral("Ctrl+O")),
        &QAction::triggered, this, [this] { do_open(QString()); });
    connect(
        add_item(file, QStringLiteral("Save"), QStringLiteral("&Save"), QStringLiteral("Ctrl+S")),
        &QAction::triggered, this, [this] {
            if (Child* doc = current_child(); doc && doc->noname) {
                do_saveas(false);
            } else {
                do_save();
            }
        });
    connect(add_item(file, QStringLiteral("SaveAs"), QStringLiteral("Save &As")),
            &QAction::triggered, this, [this] { do_saveas(false); });
    connect(add_item(file, QStringLiteral("SaveAll"), QStringLiteral("Save A&ll Changed Files")),
            &QAction::triggered, this, &Main::save_all_changed);
    connect(add_item(file, QStringLiteral("Close"), QStringLiteral("&Close")), &QAction::triggered,
            this, &Main::do_close);
    separator(file, QStringLiteral("bk"));
    connect(add_item(file, QStringLiteral("PrintDoc"), QStringLiteral("&Print"),
                     QStringLiteral("Ctrl+P")),
            &QAction::triggered, this, &Main::do_print);
    separator(file, QStringLiteral("bk2"));
    QMenu* import = add_menu(file, QStringLiteral("Import"), QStringLiteral("&Import"));
    add_item(import, QStringLiteral("ImportTable"), QStringLiteral("&Table"));
    add_item(import, QStringLiteral("ImportText"), QStringLiteral("T&ext"));
    add_item(import, QStringLiteral("ImportOutline"), QStringLiteral("&Outline"));
    QMenu* exportMenu =
        add_menu(file, QStringLiteral("Export"), QStringLiteral("C&ustom Commands"));
    add_item(exportMenu, QStringLiteral("ExportDef"), QStringLiteral("&Export"));
    add_item(exportMenu, QStringLiteral("ImportDef"), QStringLiteral("&Import"));
    add_item(exportMenu, QStringLiteral("DefComs"), QStringLiteral("&Define"));
    add_item(file, QStringLiteral("LowerCaseNames"), QStringLiteral("&Filenames to LowerCase"));
    separator(file, QStringLiteral("div1"));
    connect(add_item(file, QStringLiteral("Exit"), QStringLiteral("E&xit")), &QAction::triggered,
            this, &Main::do_exit);
    QAction* filediv = separator(file, QStringLiteral("filediv(0)"));
    filediv->setVisible(false);
    QList<QAction*> filelist;
    for (int i = 0; i < RecentFiles::kStored; ++i) {
        QAction* entry = add_item(file, QStringLiteral("filelist(%1)").arg(i), QStringLiteral("x"));
        entry->setVisible(false);
        // The caption is the name made fit for a menu; the list holds the name itself.
        connect(entry, &QAction::triggered, this, [this, i] { do_open(recent.recent_files[i]); });
        filelist << entry;
    }
    recent.attach(filediv, filelist);

    QMenu* edit = add_menu(nullptr, QStringLiteral("Edit"), QStringLiteral("&Edit"));
    connect(
        add_item(edit, QStringLiteral("Undo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z")),
        &QAction::triggered, this, &Main::do_undo);
    connect(
        add_item(edit, QStringLiteral("Redo"), QStringLiteral("&Repeat"), QStringLiteral("Ctrl+Y")),
        &QAction::triggered, this, &Main::do_redo);
    separator(edit, QStringLiteral("Spacer1"));
    connect(add_item(edit, QStringLiteral("Cut"), QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X")),
            &QAction::triggered, this, &Main::do_cut);
    connect(
        add_item(edit, QStringLiteral("Copy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C")),
        &QAction::triggered, this, &Main::do_copy);
    connect(add_item(edit, QStringLiteral("Paste"), QStringLiteral("&Paste")), &QAction::triggered,
            this, &Main::do_paste);
    connect(add_item(edit, QStringLiteral("SelectAll"), QStringLiteral("&Select All"),
                     QStringLiteral("Ctrl+A")),
            &QAction::triggered, this, &Main::do_select_all);
    separator(edit, QStringLiteral("Spacer2"));
    add_item(edit, QStringLiteral("Find"), QStringLiteral("&Find"), QStringLiteral("Ctrl+F"));
    add_item(edit, QStringLiteral("Replace"), QStringLiteral("R&eplace"), QStringLiteral("Ctrl+H"));
    connect(add_item(edit, QStringLiteral("GoToLine"), QStringLiteral("&Go to Line"),
                     QStringLiteral("Ctrl+G")),
            &QAction::triggered, this, &Main::go_to_line);
    separator(edit, QStringLiteral("dsh"));
    add_item(edit, QStringLiteral("OpenDragDrop"), QStringLiteral("&Open Drag && Drop Mailbox"),
             QStringLiteral("Ctrl+D"));

    QMenu* setup = add_menu(nullptr, QStringLiteral("Setup"), QStringLiteral("&Setup"));
    connect(add_item(setup, QStringLiteral("Font"), QStringLiteral("&Default Font")),
            &QAction::triggered, this, &Main::choose_default_font);
    QAction* setUndo =
        add_item(setup, QStringLiteral("Set_Undo"), QStringLiteral("&Activate Undo Feature"));
    setUndo->setCheckable(true);
    // The check mark follows undo_ok, which the command itself sets.
    connect(setUndo, &QAction::triggered, this, [this, setUndo] {
        setUndo->setChecked(undo_controller_->undo_ok);
        toggle_undo_feature();
    });
    QAction* newDoc =
        add_item(setup, QStringLiteral("NewDocAtStartup"), QStringLiteral("&New Doc at Startup"));
    newDoc->setCheckable(true);
    connect(newDoc, &QAction::triggered, this, &Main::toggle_new_doc_at_startup);
    QMenu* idBrowser =
        add_menu(setup, QStringLiteral("id_browser"), QStringLiteral("&Identify Browser"));
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        add_item(idBrowser, QStringLiteral("Setup_Browser(%1)").arg(i),
                 QStringLiteral("Browser &%1").arg(i + 1));
    }
    QAction* colouring =
        add_item(setup, QStringLiteral("SyntaxColouring"), QStringLiteral("&Syntax Colouring"));
    colouring->setCheckable(true);
    connect(colouring, &QAction::triggered, this, &Main::toggle_syntax_colouring);

    QMenu* tags =
        add_menu(nullptr, QStringLiteral("tags_tools(0)"), QStringLiteral("&Tags && Tools"));
    const char* const palettes[] = {
        "&Structure/Lists", "St&yles", "&Links/Graphics/Colors", "&Tables/Conversions", "&Fonts",
        "F&orms/Misc",      "&Custom"};
    for (int i = 0; i < 7; ++i) {
        add_item(tags, QStringLiteral("tags(%1)").arg(i), QString::fromLatin1(palettes[i]));
    }
    separator(tags, QStringLiteral("dash"));
    add_item(tags, QStringLiteral("InsDate"), QStringLiteral("Insert &Date"));
    add_item(tags, QStringLiteral("InsTime"), QStringLiteral("Insert T&ime"));
    add_item(tags, QStringLiteral("InsDateTime"), QStringLiteral("I&nsert Date && Time"));
    separator(tags, QStringLiteral("div"));
    QMenu* crossRef =
        add_menu(tags, QStringLiteral("CrossRef"), QStringLiteral("C&ross-Reference"));
    add_item(crossRef, QStringLiteral("CrossRefA"), QStringLiteral("&All"));
    add_item(crossRef, QStringLiteral("CrossRefU"), QStringLiteral("&Unused"));

    QMenu* preview = add_menu(nullptr, QStringLiteral("Preview"), QStringLiteral("&Preview"));
    add_item(preview, QStringLiteral("LaunchBrowser"), QStringLiteral("&Launch Selected Browser"));
    separator(preview, QStringLiteral("sep"));
    QMenu* selLaunch =
        add_menu(preview, QStringLiteral("SeLLaunch"), QStringLiteral("&Select && Launch Browser"));
    auto* slotGroup = new QActionGroup(this);
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        QAction* item = add_item(selLaunch, QStringLiteral("Sel_browser(%1)").arg(i),
                                 QStringLiteral("Browser &%1").arg(i + 1));
        item->setCheckable(true);
        slotGroup->addAction(item);
    }

    QMenu* window = add_menu(nullptr, QStringLiteral("Window"), QStringLiteral("&Window"));
    const char* const arrangements[][2] = {{"Cascade", "&Cascade"},
                                           {"TileHoriz", "Tile &Horizontally"},
                                           {"TileVertically", "Tile &Vertically"},
                                           {"Iconize", "&Arrange Icons"}};
    for (const auto& [name, caption] : arrangements) {
        const QString how = QString::fromLatin1(name);
        connect(add_item(window, how, QString::fromLatin1(caption)), &QAction::triggered, this,
                [this, how] { arrange_windows(how); });
    }
    connect(window, &QMenu::aboutToShow, this, [this, window] { build_window_list(window); });

    QMenu* help = add_menu(nullptr, QStringLiteral("Help"), QStringLiteral("&Help"));
    connect(add_item(help, QStringLiteral("HelpTopics"), QStringLiteral("&Help Topics")),
            &QAction::triggered, this, [this] { Help_launch(-1); });
    separator(help, QStringLiteral("HelpSep"));
    connect(add_item(help, QStringLiteral("About"), QStringLiteral("&About Tagsmith")),
            &QAction::triggered, this, &Main::show_about);

    for (const char* name : kDocumentItems) {
        menu_item(QString::fromLatin1(name))->setEnabled(false);
    }
    menu_item(QStringLiteral("Undo"))->setEnabled(false);
    menu_item(QStringLiteral("Redo"))->setEnabled(false);
    menu_item(QStringLiteral("GoToLine"))->setEnabled(false);
}

void Main::enable_buttons(bool state) {
    for (const char* name : kDocumentItems) {
        menu_item(QString::fromLatin1(name))->setEnabled(state);
    }
    for (QAction* button : buttons_) {
        button->setEnabled(state);
    }
    menu_item(QStringLiteral("GoToLine"))->setEnabled(state);
    if (state) {
        set_undo_buttons();
    } else {
        buttons_[0]->setEnabled(true);
        buttons_[1]->setEnabled(true);
        panels_[0]->clear();
        panels_[1]->clear();
        panels_[6]->clear();
    }
}

void Main::set_undo_buttons() {
    // What the current document can take back: other documents' snapshots are not its own.
    const Child* doc = current_child();
    const UndoController& u = *undo_controller_;
    const bool undo = doc && u.history.undo_stack.count(doc) > 0 && u.undo_ok;
    const bool redo = doc && u.history.redo_stack.count(doc) > 0 && u.undo_ok;
    toolbar_button(7)->setEnabled(undo);
    menu_item(QStringLiteral("Undo"))->setEnabled(undo);
    toolbar_button(8)->setEnabled(redo);
    menu_item(QStringLiteral("Redo"))->setEnabled(redo);
    menu_item(QStringLiteral("NewDocAtStartup"))->setChecked(new_doc_at_startup);
}

void Main::toggle_new_doc_at_startup() {
    new_doc_at_startup = !new_doc_at_startup;
    set_undo_buttons();
}

void Main::toggle_syntax_colouring() {
    syntax_colouring = !syntax_colouring;
    menu_item(QStringLiteral("SyntaxColouring"))->setChecked(syntax_colouring);
    for (Child* doc : std::as_const(documents_)) {
        doc->RTB1->colouring().setEnabled(syntax_colouring);
    }
}

void Main::show_recent() {
    recent.show_recent();
}

void Main::process_recent(const QString& n) {
    recent.process_recent(n);
}

void Main::renameRecentFile(const QString& from, const QString& to) {
    recent.rename(from, to);
}
