#include "TagsController.h"

#include "documents/Child.h"
#include "services/dialogs/Ui.h"
#include "services/files/FileBytes.h"
#include "services/files/SettingsStore.h"
#include "services/windows/WindowBands.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "tags/CommandFile.h"
#include "tags/DateTimeText.h"
#include "tags/FloatMenu.h"
#include "tags/Html5Tags.h"
#include "tags/MovingText.h"
#include "tags/Palette.h"
#include "tags/TabStrip.h"
#include "tags/Tab_dialog.h"
#include "tags/TagTemplate.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QMainWindow>
#include <QToolBar>

namespace {

const QString kFilter = QStringLiteral("Text Files (*.txt)|*.txt|All Files|*.*");

} // namespace

TagsController::TagsController(Host& host, QObject* parent)
    : QObject(parent), host_(host), bands_(new WindowBands(this)) {
    build_category_strip();
    for (int i = 0; i < PaletteTable::kCount; ++i) {
        connect(host_.menu_item(MenuItem::tags(i)), &QAction::triggered, this,
                [this, i] { show_palette(i); });
    }
    connect(host_.menu_item(MenuItem::ExportDef), &QAction::triggered, this,
            &TagsController::export_defs);
    connect(host_.menu_item(MenuItem::ImportDef), &QAction::triggered, this,
            &TagsController::import_defs);
    connect(host_.menu_item(MenuItem::DefComs), &QAction::triggered, this,
            &TagsController::show_tab_dialog);
    connect(host_.menu_item(MenuItem::InsDate), &QAction::triggered, this,
            &TagsController::insert_date);
    connect(host_.menu_item(MenuItem::InsTime), &QAction::triggered, this,
            &TagsController::insert_time);
    connect(host_.menu_item(MenuItem::InsDateTime), &QAction::triggered, this,
            &TagsController::InsertDateTime);
}

TagsController::~TagsController() = default;

void TagsController::build_category_strip() {
    // The category strip sits at the bottom of the window, above the status bar.
    auto* main = qobject_cast<QMainWindow*>(host_.window());
    auto* bar = new QToolBar(main);
    bar->setObjectName(QStringLiteral("CategoryBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->toggleViewAction()->setVisible(false);
    TabStrip1 = new TabStrip(bar);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < PaletteTable::kCount; ++i) {
        const PaletteTable::Category& category = PaletteTable::category(i);
        TabStrip1->add_tab(category.caption, category.tooltip, QString());
    }
    bar->addWidget(TabStrip1);
    main->addToolBar(Qt::BottomToolBarArea, bar);
    connect(TabStrip1, &TabStrip::activated, this,
            [this] { show_palette(TabStrip1->currentIndex()); });
}

void TagsController::read_settings(const SettingsStore& s) {
    user_commands.read(s);
}

void TagsController::write_settings(SettingsStore& s) const {
    user_commands.write(s);
}

void TagsController::process_tag(const QString& q) {
    if (q.isEmpty()) {
        host_.test_refocus();
        return;
    }
    insert_parts(TagTemplate::split(q));
}

void TagsController::insert_parts(const TagTemplate& t) {
    if (Child* doc = host_.current_child(); doc && !host_.documents().isEmpty()) {
        host_.undo_push();
        insert_around(*doc->RTB1, t);
    }
    host_.test_refocus();
}

void TagsController::insert_around(RichTextBox& rtb, const TagTemplate& t) {
    int s = rtb.selStart();
    const int n = rtb.selLength();
    int e = s + n;
    if (!t.leading.isEmpty()) {
        rtb.setSelStart(s);
        rtb.setSelText(t.leading);
        // The control makes one break of a carriage return and line feed, so the inserted
        // text may be shorter than the template's part: the caret tells where it ended.
        s = rtb.selStart();
        e = s + n;
        rtb.setSelStart(s);
        rtb.setSelLength(n);
    }
    if (!t.trailing.isEmpty()) {
        rtb.setSelStart(e);
        rtb.setSelText(t.trailing);
        rtb.setSelStart(s);
        rtb.setSelLength(n);
    }
}

void TagsController::insert_moving_text() {
    if (Child* doc = host_.current_child(); doc && !host_.documents().isEmpty()) {
        host_.undo_push();
        RichTextBox& rtb = *doc->RTB1;
        int s = rtb.selStart();
        int n = rtb.selLength();
        if (const MovingText::Edit rules = MovingText::styleEdit(rtb.text()); rules.position >= 0) {
            rtb.setSelStart(rules.position);
            rtb.setSelLength(0);
            rtb.setSelText(rules.text);
            const int added = rtb.selStart() - rules.position;
            if (rules.position <= s) {
                s += added;
            } else if (rules.position < s + n) {
                n += added;
            }
            rtb.setSelStart(s);
            rtb.setSelLength(n);
        }
        insert_around(rtb, TagTemplate::split(MovingText::kTemplate));
    }
    host_.test_refocus();
}

void TagsController::markup_changed(Markup m) {
    for (Palette* x : palettes_) {
        if (x) {
            x->show_markup(m);
        }
    }
}

void TagsController::process_comm(const QString& q) {
    if (host_.documents().isEmpty()) {
        host_.do_new(1);
    }
    if (!q.startsWith(u'!')) {
        process_tag(q);
        return;
    }
    // Not one of the classic command words, whose texts and order stay as they were.
    if (q == Html5Tags::kMovingText && host_.markup() == Markup::Html5) {
        insert_moving_text();
        return;
    }
    command_words.run(q);
}

void TagsController::process_rightclick(Qt::MouseButton button) {
    Child* doc = host_.current_child();
    if (button != Qt::RightButton || !doc) {
        return;
    }
    // A value under the caret is edited in place; a selection always gets the menu.
    if (doc->RTB1->selLength() == 0 && host_.edit_value_at_caret()) {
        return;
    }
    launch_menu();
}

void TagsController::launch_menu() {
    FloatMenu menu(host_, *this);
    host_.ui().popupMenu(menu);
}

void TagsController::insert_date() {
    process_tag(DateTimeText::date(QLocale::system(), QDate::currentDate()) + QStringLiteral(" |"));
}

void TagsController::insert_time() {
    process_tag(DateTimeText::time(QLocale::system(), QTime::currentTime()) + QStringLiteral(" |"));
}

void TagsController::InsertDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    process_tag(DateTimeText::date(locale, now.date()) + QLatin1Char(' ') +
                DateTimeText::time(locale, now.time()) + QStringLiteral(" |"));
}

Palette* TagsController::palette(int n) const {
    return palettes_.at(static_cast<size_t>(n));
}

Palette* TagsController::load_palette(int n) {
    if (Palette* loaded = palette(n)) {
        return loaded;
    }
    auto* x = new Palette(host_, *this, n);
    palettes_.at(static_cast<size_t>(n)) = x;
    connect(x, &Palette::unloaded, this,
            [this](int relpos) { palettes_.at(static_cast<size_t>(relpos)) = nullptr; });
    if (n == PaletteTable::kCustom) {
        define_tabs(true);
    }
    x->place();
    return x;
}

void TagsController::show_palette(int index) {
    if (index >= 0 && index < PaletteTable::kCount) {
        dispatch_setup(load_palette(index), index);
    }
    // The category strip decides, not the palette chosen: with the Custom category selected
    // and no command defined, the user is taken to define one first.
    if (TabStrip1->currentIndex() == PaletteTable::kCustom && user_commands.user_tab_count == 0) {
        if (Palette* custom = palette(PaletteTable::kCustom)) {
            custom->hide();
        }
        show_tab_dialog();
    }
}

void TagsController::dispatch_setup(Palette* x, int index) {
    // Palettes are shown without being activated, so the document that had the focus is
    // still current_form; it gets the keyboard back. A palette chosen again comes to the top,
    // out from under whatever covers it.
    x->relpos = index;
    x->show();
    x->raise();
    bands_->raise_kept();
    host_.test_refocus();
}

void TagsController::float_a_toolbar(QWidget* x, bool KeepFocus) {
    // The palettes float above the program's windows from the start; any other window floated
    // here joins them, and stays above them.
    if (qobject_cast<Palette*>(x)) {
        x->show();
        x->raise();
        bands_->raise_kept();
    } else {
        x->show();
        bands_->keep_on_top(*x);
    }
    if (!KeepFocus) {
        host_.test_refocus();
    }
}

void TagsController::float_the_toolbars() {
    for (Palette* x : palettes_) {
        if (x) {
            x->show();
            x->raise();
        }
    }
    bands_->raise_kept();
    host_.test_refocus();
}

void TagsController::hide_the_toolbars() {
    for (Palette* x : palettes_) {
        if (x) {
            x->hide();
        }
    }
}

void TagsController::unload_the_toolbars() {
    for (Palette* x : palettes_) {
        if (x) {
            x->close();
        }
    }
}

void TagsController::define_tabs(bool active) {
    // An unloaded Custom palette takes its tabs from the table when it is loaded.
    if (Palette* custom = active ? palette(PaletteTable::kCustom) : nullptr) {
        TabStrip* strip = custom->strip();
        strip->clear_tabs();
        for (const UserCommands::Entry& entry : user_commands.entries) {
            if (!entry.caption.isEmpty()) {
                strip->add_tab(entry.caption, entry.tooltip, entry.command);
            }
        }
        if (custom->isVisible()) {
            custom->resize_tabstrip();
        }
    }
    user_commands.recount();
}

void TagsController::show_tab_dialog() {
    if (!tab_dialog_) {
        tab_dialog_ = new Tab_dialog(host_, *this);
    }
    tab_dialog_->show();
    tab_dialog_->activateWindow();
    tab_dialog_->setup();
}

Tab_dialog* TagsController::tab_dialog() const {
    return tab_dialog_;
}

void TagsController::import_defs() {
    const QString name = host_.locate_file(QStringLiteral("Load User Definitions"), kFilter, {}, 0);
    // A file that cannot be opened changes nothing and is not reported; a pipe or a device is
    // not opened at all, since it might never end.
    if (QFile file; !name.isEmpty() && FileBytes::open(file, name).isEmpty()) {
        CommandFile::read(file, user_commands);
    }
    define_tabs(true);
}

void TagsController::export_defs() {
    Ui& ui = host_.ui();
    const auto choice = ui.saveFile({QStringLiteral("Save User Definitions"), kFilter, {}, {}, 1});
    if (!choice || choice->path.isEmpty()) {
        return;
    }
    if (const QString error = FileBytes::write(choice->path, CommandFile::write(user_commands));
        !error.isEmpty()) {
        ui.message(QStringLiteral("Unable to write ") + choice->path + QStringLiteral(": ") + error,
                   QStringLiteral("File Error"), Ui::Icon::Critical, Ui::Buttons::Ok);
    }
}
