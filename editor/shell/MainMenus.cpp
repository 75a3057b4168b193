/*
 * Creates the menu bar and keeps its items, the toolbar buttons and the status panels in step with
 * the open documents and the settings. build_menus runs once, early in the window's constructor;
 * each menu, item and separator it makes goes into menuItems_ under its name, where menu_item
 * finds it later. Some commands are connected here, to the window's own methods or through lambdas
 * to a controller, while other items are only created and named. As documents come and go,
 * addDocument and child_unloaded call enable_buttons, which switches the document items as a
 * group, and set_undo_buttons settles Undo and Redo from the current document's history. A changed
 * setting is stored in its field first and shown as a check mark afterwards.
 */
#include "Main.h"
#include "documents/Child.h"
#include "documents/DocumentsController.h"
#include "documents/UndoController.h"
#include "preview/BrowserSlots.h"
#include "shell/MenuNames.h"
#include "tags/TagsController.h"
#include "textcontrol/RichTextBox.h"
#include "textcontrol/SyntaxColouring.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <tuple>
#include <utility>

namespace {

// The items that exist only while a document is open, in the order they are switched.
const QLatin1StringView kDocumentItems[] = {
    MenuItem::Save,          MenuItem::SaveAs,         MenuItem::SaveAll,
    MenuItem::PrintDoc,      MenuItem::ImportTable,    MenuItem::ImportText,
    MenuItem::Import,        MenuItem::ImportOutline,  MenuItem::Cut,
    MenuItem::Copy,          MenuItem::Paste,          MenuItem::SelectAll,
    MenuItem::Find,          MenuItem::Replace,        MenuItem::Cascade,
    MenuItem::TileHoriz,     MenuItem::TileVertically, MenuItem::Iconize,
    MenuItem::LaunchBrowser, MenuItem::SeLLaunch,      MenuItem::CrossRef,
    MenuItem::CrossRefA,     MenuItem::CrossRefU,      MenuItem::LowerCaseNames,
    MenuItem::InsDate,       MenuItem::InsTime,        MenuItem::InsDateTime,
    MenuItem::CheckPage,     MenuItem::CheckSite,      MenuItem::LivePreview};

} // namespace

// The name serves twice, as the action's object name and as its key in menuItems_, so it has to be
// unique: a second item under the same name would replace the first in the table, and menu_item
// would no longer find the first. menu_item gives nullptr for a name that was not added, and the
// code below uses its result unchecked. The menu owns the action.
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

// A null parent puts the menu on the menu bar; otherwise it becomes a submenu. The table holds the
// menu's own action, so a submenu can be switched by name like an item: kDocumentItems lists
// Import, CrossRef and SeLLaunch, and disabling those closes off everything under them.
QMenu* Main::add_menu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menuItems_.insert(name, menu->menuAction());
    return menu;
}

void Main::build_menus() {
    // The controllers are made after the menus, whose items they wire: an item that runs a
    // controller's command reaches the controller when it is chosen.
    auto separator = [this](QMenu* menu, const QString& name) {
        // A separator is an action too; with a name and a place in the table it can be hidden or
        // shown like any item.
        QAction* s = menu->addSeparator();
        s->setObjectName(name);
        menuItems_.insert(name, s);
        return s;
    };

    QMenu* file = add_menu(nullptr, MenuItem::file, QStringLiteral("&File"));
    connect(add_item(file, MenuItem::New, QStringLiteral("&New Blank Document"),
                     QStringLiteral("Ctrl+N")),
            &QAction::triggered, this, [this] { do_new(1); });
    add_item(file, MenuItem::NewHTML, QStringLiteral("New &HTML Document"));
    connect(add_item(file, MenuItem::Openf, QStringLiteral("&Open"), QStringLiteral("Ctrl+O")),
            &QAction::triggered, this, [this] { do_open(QString()); });
    connect(add_item(file, MenuItem::Save, QStringLiteral("&Save"), QStringLiteral("Ctrl+S")),
            &QAction::triggered, this, [this] {
                // A document still marked noname goes to Save As; otherwise do_save is called.
                // current_child() is null while the main window itself is the current form, so the
                // pointer is tested before noname is read.
                if (Child* doc = current_child(); doc && doc->noname) {
                    do_saveas(false);
                } else {
                    do_save();
                }
            });
    connect(add_item(file, MenuItem::SaveAs, QStringLiteral("Save &As")), &QAction::triggered, this,
            [this] { do_saveas(false); });
    connect(add_item(file, MenuItem::SaveAll, QStringLiteral("Save A&ll Changed Files")),
            &QAction::triggered, this, [this] { documents_controller_->save_all_changed(); });
    connect(add_item(file, MenuItem::Close, QStringLiteral("&Close")), &QAction::triggered, this,
            &Main::do_close);
    separator(file, MenuItem::bk);
    connect(add_item(file, MenuItem::PrintDoc, QStringLiteral("&Print"), QStringLiteral("Ctrl+P")),
            &QAction::triggered, this, [this] { documents_controller_->do_print(); });
    separator(file, MenuItem::bk2);
    QMenu* import = add_menu(file, MenuItem::Import, QStringLiteral("&Import"));
    add_item(import, MenuItem::ImportTable, QStringLiteral("&Table"));
    add_item(import, MenuItem::ImportText, QStringLiteral("T&ext"));
    add_item(import, MenuItem::ImportOutline, QStringLiteral("&Outline"));
    QMenu* exportMenu = add_menu(file, MenuItem::Export, QStringLiteral("C&ustom Commands"));
    add_item(exportMenu, MenuItem::ExportDef, QStringLiteral("&Export"));
    add_item(exportMenu, MenuItem::ImportDef, QStringLiteral("&Import"));
    add_item(exportMenu, MenuItem::DefComs, QStringLiteral("&Define"));
    add_item(file, MenuItem::LowerCaseNames, QStringLiteral("&Filenames to LowerCase"));
    separator(file, MenuItem::div1);
    connect(add_item(file, MenuItem::Exit, QStringLiteral("E&xit")), &QAction::triggered, this,
            &Main::do_exit);
    QAction* filediv = separator(file, MenuItem::filediv);
    // Hidden at first, like the entries below it; divider and entries are handed to recent
    // together.
    filediv->setVisible(false);
    QList<QAction*> filelist;
    // The entries are made once, as many as the list can store, and stay connected for good. Each
    // captures its position, not a file name, so entry 0 opens whatever recent_files[0] holds at
    // the moment it is chosen, and a reordered list needs no new connections.
    for (int i = 0; i < RecentFiles::kStored; ++i) {
        QAction* entry = add_item(file, MenuItem::filelist(i), QStringLiteral("x"));
        entry->setVisible(false);
        // The caption is the name made fit for a menu; the list holds the name itself.
        connect(entry, &QAction::triggered, this, [this, i] { do_open(recent.recent_files[i]); });
        filelist << entry;
    }
    // The order of filelist has to match recent_files, because entry i opens name i.
    recent.attach(filediv, filelist);

    QMenu* edit = add_menu(nullptr, MenuItem::Edit, QStringLiteral("&Edit"));
    connect(add_item(edit, MenuItem::Undo, QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z")),
            &QAction::triggered, this, [this] { undo_controller_->do_undo(); });
    connect(add_item(edit, MenuItem::Redo, QStringLiteral("&Repeat"), QStringLiteral("Ctrl+Y")),
            &QAction::triggered, this, [this] { undo_controller_->do_redo(); });
    separator(edit, MenuItem::Spacer1);
    connect(add_item(edit, MenuItem::Cut, QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X")),
            &QAction::triggered, this, [this] { documents_controller_->do_cut(); });
    connect(add_item(edit, MenuItem::Copy, QStringLiteral("&Copy"), QStringLiteral("Ctrl+C")),
            &QAction::triggered, this, [this] { documents_controller_->do_copy(); });
    connect(add_item(edit, MenuItem::Paste, QStringLiteral("&Paste")), &QAction::triggered, this,
            [this] { documents_controller_->do_paste(); });
    connect(add_item(edit, MenuItem::SelectAll, QStringLiteral("&Select All"),
                     QStringLiteral("Ctrl+A")),
            &QAction::triggered, this, [this] { documents_controller_->do_select_all(); });
    separator(edit, MenuItem::Spacer2);
    add_item(edit, MenuItem::Find, QStringLiteral("&Find"), QStringLiteral("Ctrl+F"));
    add_item(edit, MenuItem::Replace, QStringLiteral("R&eplace"), QStringLiteral("Ctrl+H"));
    connect(
        add_item(edit, MenuItem::GoToLine, QStringLiteral("&Go to Line"), QStringLiteral("Ctrl+G")),
        &QAction::triggered, this, &Main::go_to_line);
    add_item(edit, MenuItem::GoToMatchingTag, QStringLiteral("Go to &Matching Tag"),
             QStringLiteral("Ctrl+M"));
    add_item(edit, MenuItem::SelectElement, QStringLiteral("Select E&lement"));
    separator(edit, MenuItem::dsh);
    // A doubled ampersand shows as one in the menu; a single one marks the mnemonic letter.
    add_item(edit, MenuItem::OpenDragDrop, QStringLiteral("&Open Drag && Drop Mailbox"),
             QStringLiteral("Ctrl+D"));

    QMenu* setup = add_menu(nullptr, MenuItem::Setup, QStringLiteral("&Setup"));
    connect(add_item(setup, MenuItem::Font, QStringLiteral("&Default Font")), &QAction::triggered,
            this, [this] { documents_controller_->choose_default_font(); });
    QAction* setUndo =
        add_item(setup, MenuItem::Set_Undo, QStringLiteral("&Activate Undo Feature"));
    setUndo->setCheckable(true);
    // The check mark follows undo_ok, which the command itself sets.
    connect(setUndo, &QAction::triggered, this, [this, setUndo] {
        // Qt has already flipped the mark of a checkable action when triggered arrives. This puts
        // it back to the state undo_ok still has, so the command starts with mark and flag
        // agreeing, and if undo_ok stays as it was the mark is already right. setChecked does not
        // emit triggered, so the handler is not entered again.
        setUndo->setChecked(undo_controller_->undo_ok);
        undo_controller_->toggle_undo_feature();
    });
    QAction* newDoc =
        add_item(setup, MenuItem::NewDocAtStartup, QStringLiteral("&New Doc at Startup"));
    newDoc->setCheckable(true);
    connect(newDoc, &QAction::triggered, this, &Main::toggle_new_doc_at_startup);
    QMenu* idBrowser = add_menu(setup, MenuItem::id_browser, QStringLiteral("&Identify Browser"));
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        // Slots count from 0 and captions from 1: slot 0 gets "Browser &1", shown as Browser 1
        // with the digit as its mnemonic. The Preview menu numbers its slots the same way.
        add_item(idBrowser, MenuItem::Setup_Browser(i), QStringLiteral("Browser &%1").arg(i + 1));
    }
    QMenu* markup = add_menu(setup, MenuItem::Markup, QStringLiteral("&Markup"));
    // An action group is exclusive by default, so checking one kind of markup unchecks the other.
    auto* markups = new QActionGroup(markup);
    for (const auto& [name, caption, mode, tip] :
         {std::tuple{QString(MenuItem::MarkupHtml5), QStringLiteral("&HTML5"), Markup::Html5,
                     QStringLiteral("Write today's HTML: lower-case tags, quoted values, CSS for "
                                    "looks")},
          std::tuple{QString(MenuItem::MarkupClassic), QStringLiteral("&Classic"), Markup::Classic,
                     QStringLiteral("Write the classic tags of earlier versions, as they were")}}) {
        QAction* item = add_item(markup, name, caption);
        item->setCheckable(true);
        item->setStatusTip(tip);
        markups->addAction(item);
        // The mode is copied into the lambda because the tuples it comes from are gone once the
        // loop ends.
        connect(item, &QAction::triggered, this, [this, m = mode] { set_markup(m); });
    }
    add_item(setup, MenuItem::AutoCloseTags, QStringLiteral("&Close Tags"))->setCheckable(true);
    add_item(setup, MenuItem::MatchTags, QStringLiteral("Ma&tch Tags"))->setCheckable(true);
    // Switched by the view aids' controller.
    add_item(setup, MenuItem::LineNumbers, QStringLiteral("&Line Numbers"))->setCheckable(true);
    add_item(setup, MenuItem::Completion, QStringLiteral("Com&pletion"))->setCheckable(true);
    QAction* colouring =
        add_item(setup, MenuItem::SyntaxColouring, QStringLiteral("&Syntax Colouring"));
    colouring->setCheckable(true);
    connect(colouring, &QAction::triggered, this, &Main::toggle_syntax_colouring);

    QMenu* tags = add_menu(nullptr, MenuItem::tags_tools, QStringLiteral("&Tags && Tools"));
    const char* const palettes[] = {
        "&Structure/Lists", "St&yles", "&Links/Graphics/Colors", "&Tables/Conversions", "&Fonts",
        "F&orms/Misc",      "&Custom"};
    // The position of a caption in palettes is the index given to MenuItem::tags, so the captions
    // cannot be reordered alone, and the count of 7 has to change with the array.
    for (int i = 0; i < 7; ++i) {
        add_item(tags, MenuItem::tags(i), QString::fromLatin1(palettes[i]));
    }
    separator(tags, MenuItem::dash);
    add_item(tags, MenuItem::InsDate, QStringLiteral("Insert &Date"));
    add_item(tags, MenuItem::InsTime, QStringLiteral("Insert T&ime"));
    add_item(tags, MenuItem::InsDateTime, QStringLiteral("I&nsert Date && Time"));
    separator(tags, MenuItem::div);
    QMenu* crossRef = add_menu(tags, MenuItem::CrossRef, QStringLiteral("C&ross-Reference"));
    add_item(crossRef, MenuItem::CrossRefA, QStringLiteral("&All"));
    add_item(crossRef, MenuItem::CrossRefU, QStringLiteral("&Unused"));
    separator(tags, MenuItem::checks_div);
    add_item(tags, MenuItem::CheckPage, QStringLiteral("Check &Page"), QStringLiteral("F7"));
    add_item(tags, MenuItem::CheckSite, QStringLiteral("Check Sit&e"));
    add_item(tags, MenuItem::CheckAsYouType, QStringLiteral("Chec&k as You Type"));
    add_item(tags, MenuItem::ShowIgnoredProblems, QStringLiteral("Show I&gnored Problem Kinds"));

    QMenu* preview = add_menu(nullptr, MenuItem::Preview, QStringLiteral("&Preview"));
    add_item(preview, MenuItem::LaunchBrowser, QStringLiteral("&Launch Selected Browser"));
    add_item(preview, MenuItem::LivePreview, QStringLiteral("Li&ve Preview"))->setCheckable(true);
    add_item(preview, MenuItem::CopyLiveAddress, QStringLiteral("&Copy Live Address"));
    separator(preview, MenuItem::sep);
    QMenu* selLaunch =
        add_menu(preview, MenuItem::SeLLaunch, QStringLiteral("&Select && Launch Browser"));
    // Exclusive as well: at most one browser slot carries the mark.
    auto* slotGroup = new QActionGroup(this);
    for (int i = 0; i < BrowserSlots::kSlots; ++i) {
        QAction* item =
            add_item(selLaunch, MenuItem::Sel_browser(i), QStringLiteral("Browser &%1").arg(i + 1));
        item->setCheckable(true);
        slotGroup->addAction(item);
    }

    QMenu* window = add_menu(nullptr, MenuItem::Window, QStringLiteral("&Window"));
    const std::pair<QLatin1StringView, const char*> arrangements[] = {
        {MenuItem::Cascade, "&Cascade"},
        {MenuItem::TileHoriz, "Tile &Horizontally"},
        {MenuItem::TileVertically, "Tile &Vertically"},
        {MenuItem::Iconize, "&Arrange Icons"}};
    for (const auto& [name, caption] : arrangements) {
        // One string is both the item's name and the argument of arrange_windows. The lambda keeps
        // its own copy, since the loop's variables do not outlive the loop.
        const QString how = name;
        connect(add_item(window, how, QString::fromLatin1(caption)), &QAction::triggered, this,
                [this, how] { arrange_windows(how); });
    }
    // The list is built each time the menu is about to open, so nothing has to update it when a
    // document is opened, closed or renamed.
    connect(window, &QMenu::aboutToShow, this, [this, window] { build_window_list(window); });

    QMenu* help = add_menu(nullptr, MenuItem::Help, QStringLiteral("&Help"));
    connect(add_item(help, MenuItem::HelpTopics, QStringLiteral("&Help Topics")),
            &QAction::triggered, this, [this] { Help_launch(-1); });
    separator(help, MenuItem::HelpSep);
    connect(add_item(help, MenuItem::About, QStringLiteral("&About Tagsmith")), &QAction::triggered,
            this, &Main::show_about);

    // No document is open yet, so the document items start disabled. enable_buttons(false) cannot
    // do this here: it also reaches into buttons_ and panels_, which are still empty because the
    // toolbar and status bar are built after the menus.
    for (const QLatin1StringView name : kDocumentItems) {
        menu_item(name)->setEnabled(false);
    }
    // Undo and Redo are not in kDocumentItems, because an open document is not enough for them:
    // they also need something in its history.
    menu_item(MenuItem::Undo)->setEnabled(false);
    menu_item(MenuItem::Redo)->setEnabled(false);
    menu_item(MenuItem::GoToLine)->setEnabled(false);
}

// Called with true for every document added and with false once the last one is gone. The false
// case leaves the Undo and Redo menu items alone; child_unloaded sees to them by calling
// set_undo_buttons afterwards, when there is no current document. The toolbar and status bar have
// to exist before the first call.
void Main::enable_buttons(bool state) {
    for (const QLatin1StringView name : kDocumentItems) {
        menu_item(name)->setEnabled(state);
    }
    for (QAction* button : buttons_) {
        button->setEnabled(state);
    }
    menu_item(MenuItem::GoToLine)->setEnabled(state);
    if (state) {
        // This has to follow the loop above, which has just enabled every toolbar button, the undo
        // and redo buttons included, whatever the history holds.
        set_undo_buttons();
    } else {
        // The first two toolbar buttons stay usable without a document. These indices count from
        // 0, while toolbar_button and status_panel count from 1: buttons_[0] is toolbar_button(1),
        // and panels_[6] is status_panel(7).
        buttons_[0]->setEnabled(true);
        buttons_[1]->setEnabled(true);
        panels_[0]->clear();
        panels_[1]->clear();
        panels_[6]->clear();
    }
}

// Needs the undo controller and the toolbar to have been made, since it uses both without a check.
void Main::set_undo_buttons() {
    // What the current document can take back: other documents' snapshots are not its own.
    const Child* doc = current_child();
    const UndoController& u = *undo_controller_;
    // The null test comes first, so without a current document both results are false and the
    // stacks are not asked. With two undo steps, no redo steps and undo_ok set, Undo is enabled
    // and Redo is not; with undo_ok off both are disabled, even if steps are still held.
    const bool undo = doc && u.history.undo_stack.count(doc) > 0 && u.undo_ok;
    const bool redo = doc && u.history.redo_stack.count(doc) > 0 && u.undo_ok;
    toolbar_button(7)->setEnabled(undo);
    menu_item(MenuItem::Undo)->setEnabled(undo);
    toolbar_button(8)->setEnabled(redo);
    menu_item(MenuItem::Redo)->setEnabled(redo);
    // Not about undo, but toggle_new_doc_at_startup relies on this line to bring its check mark up
    // to date.
    menu_item(MenuItem::NewDocAtStartup)->setChecked(new_doc_at_startup);
}

// The setting reaches further than start-up: on_activate reads it whenever the window is
// activated, so with no document open and the setting on, coming back to the window makes a new
// document.
void Main::toggle_new_doc_at_startup() {
    new_doc_at_startup = !new_doc_at_startup;
    set_undo_buttons();
}

void Main::toggle_syntax_colouring() {
    syntax_colouring = !syntax_colouring;
    menu_item(MenuItem::SyntaxColouring)->setChecked(syntax_colouring);
    // The loop reaches the documents open now. as_const keeps it from detaching, and so copying,
    // the shared list.
    for (Child* doc : std::as_const(documents_)) {
        doc->RTB1->colouring().setEnabled(syntax_colouring);
    }
}

// Both marks are set outright, so the menu is right even when the call does not come from it, and
// setChecked does not trigger the items again. The mode is stored before the tags controller is
// told, so anything that asks markup() during markup_changed gets the new value. tags_ has to
// exist by then.
void Main::set_markup(Markup m) {
    markup_mode = m;
    menu_item(MenuItem::MarkupHtml5)->setChecked(m == Markup::Html5);
    menu_item(MenuItem::MarkupClassic)->setChecked(m == Markup::Classic);
    tags_->markup_changed(m);
}

// This and the two methods after it pass straight on to recent, which got its divider and menu
// entries from build_menus through attach. The constructor calls this one near its end, after the
// files of the command line have been opened.
void Main::show_recent() {
    recent.show_recent();
}

void Main::process_recent(const QString& n) {
    recent.process_recent(n);
}

void Main::renameRecentFile(const QString& from, const QString& to) {
    recent.rename(from, to);
}
