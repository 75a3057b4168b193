#include "Tab_dialog.h"

#include "services/dialogs/EscapeKey.h"
#include "services/dialogs/Ui.h"
#include "shell/Host.h"
#include "tags/Palette.h"
#include "tags/PaletteTable.h"
#include "tags/TagsController.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

Tab_dialog::Tab_dialog(Host& host, TagsController& tags)
    : QWidget(host.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint),
      V_Index(named(new QLabel, "V_Index")), Label1(named(new QLabel("Caption"), "Label1")),
      V_caption(named(new QLineEdit, "V_caption")), Label2(named(new QLabel("Command"), "Label2")),
      V_command(named(new QLineEdit, "V_command")),
      Label3(named(new QLabel("Tool Tip Text"), "Label3")),
      V_tooltip(named(new QLineEdit, "V_tooltip")),
      C_prev(named(new QPushButton("Previous"), "C_prev")),
      C_next(named(new QPushButton("Next"), "C_next")),
      V_delete(named(new QPushButton("Delete"), "V_delete")),
      DelAll(named(new QPushButton("Delete All"), "DelAll")),
      LoadFile(named(new QPushButton("Load File"), "LoadFile")),
      Help(named(new QPushButton("Help"), "Help")),
      C_close(named(new QPushButton("Close"), "C_close")),
      Label4(named(new QLabel("Special Chars: ` (reverse asterisk) = Linefeed"), "Label4")),
      Label5(named(new QLabel("| (vertical bar) = Cursor or selection position"), "Label5")),
      host_(host), tags_(tags) {
    setObjectName(QStringLiteral("Tab_dialog"));
    setWindowTitle(QStringLiteral("Custom Commands"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    // Opens over the middle of the main window.
    adjustSize();
    move(host.window()->geometry().center() - rect().center());
    connect(C_next, &QPushButton::clicked, this, [this] { step(1); });
    connect(C_prev, &QPushButton::clicked, this, [this] { step(-1); });
    connect(V_delete, &QPushButton::clicked, this, &Tab_dialog::delete_entry);
    connect(DelAll, &QPushButton::clicked, this, &Tab_dialog::delete_all);
    connect(LoadFile, &QPushButton::clicked, this, &Tab_dialog::load_file);
    connect(Help, &QPushButton::clicked, this, [this] { host_.Help_launch(109); });
    connect(C_close, &QPushButton::clicked, this, &QWidget::close);
    EscapeKey::clicks(*this, *C_close);
}

void Tab_dialog::build() {
    auto* frame = named(new QGroupBox(QStringLiteral("Values")), "Frame1");
    auto* fields = new QGridLayout(frame);
    fields->addWidget(V_Index, 0, 0, 1, 2);
    fields->addWidget(Label1, 1, 0);
    fields->addWidget(V_caption, 1, 1);
    fields->addWidget(Label2, 2, 0);
    fields->addWidget(V_command, 2, 1);
    fields->addWidget(Label3, 3, 0);
    fields->addWidget(V_tooltip, 3, 1);
    V_command->setMinimumWidth(V_command->fontMetrics().averageCharWidth() * 48);
    const std::pair<QLabel*, QLineEdit*> boxes[] = {
        {Label1, V_caption}, {Label2, V_command}, {Label3, V_tooltip}};
    for (const auto& [label, box] : boxes) {
        // Each box is known by its own label, not by the frame's caption.
        label->setBuddy(box);
        // A command may be a whole page skeleton: the boxes keep whatever the table holds
        // (an imported line may be a mebibyte long) instead of cutting it at Qt's default.
        box->setMaxLength(std::numeric_limits<int>::max());
    }

    auto* buttons = new QGridLayout;
    const QList<QPushButton*> order = {C_prev, C_next, V_delete, DelAll, LoadFile, Help, C_close};
    for (int i = 0; i < order.size(); ++i) {
        order[i]->setAutoDefault(false);
        buttons->addWidget(order[i], i / 4, i % 4);
    }
    Label4->setAlignment(Qt::AlignCenter);
    Label5->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
}

void Tab_dialog::setup() {
    setup_view();
}

void Tab_dialog::setup_view() {
    const UserCommands::Entry& entry = tags_.user_commands.entries.at(entry_index);
    V_caption->setText(entry.caption);
    V_command->setText(entry.command);
    V_tooltip->setText(entry.tooltip);
    // The number reads with a blank where its sign would be: "Index  1".
    V_Index->setText(QStringLiteral("Index  ") + QString::number(entry_index + 1));
}

void Tab_dialog::save_entry() {
    UserCommands::Entry& entry = tags_.user_commands.entries.at(entry_index);
    entry.caption = V_caption->text();
    entry.command = V_command->text();
    entry.tooltip = V_tooltip->text();
}

void Tab_dialog::incr_test(int s) {
    // A step past either end stops there: the slot shown is always one of the table's. The
    // bounds are applied to the step, so no step can overflow.
    entry_index = static_cast<qint16>(
        entry_index + std::clamp(s, -int{entry_index}, UserCommands::kSlots - 1 - entry_index));
}

void Tab_dialog::step(int s) {
    save_entry();
    incr_test(s);
    setup_view();
}

void Tab_dialog::delete_entry() {
    if (host_.ui().message(QStringLiteral("OK to delete this entry?"),
                           QStringLiteral("Delete Data"), Ui::Icon::Question,
                           Ui::Buttons::YesNoCancel) == Ui::Answer::Yes) {
        V_caption->clear();
        V_command->clear();
        V_tooltip->clear();
    }
}

void Tab_dialog::delete_all() {
    if (host_.ui().message(QStringLiteral("OK to delete?"), QStringLiteral("Delete All Commands"),
                           Ui::Icon::Question, Ui::Buttons::YesNoCancel) == Ui::Answer::Yes) {
        tags_.user_commands.entries.fill({});
        tags_.define_tabs(true);
        entry_index = 0;
        setup_view();
    }
}

void Tab_dialog::load_file() {
    // What was typed into the boxes and not yet saved gives way to the file's slots.
    hide();
    tags_.import_defs();
    show();
    setup_view();
}

bool Tab_dialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        tags_.float_a_toolbar(this, true);
    }
    return QWidget::event(e);
}

void Tab_dialog::closeEvent(QCloseEvent* e) {
    // The window's close box does what Close does, so the slot on show is never lost.
    save_entry();
    tags_.define_tabs(true);
    if (Palette* custom = tags_.palette(PaletteTable::kCustom)) {
        custom->hide();
    }
    QWidget::closeEvent(e);
    host_.window()->activateWindow();
    host_.test_refocus();
}
