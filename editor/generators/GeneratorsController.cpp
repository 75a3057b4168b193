/*
 * Connects the generator commands to their dialogs and to edits at the caret, and holds the
 * defaults those share: page colours, table size, cell style and last-used folders. Settings are
 * read into these members and written back under the same keys. Dialogs are created on first
 * request and brought forward after that. Editing an existing value starts by selecting the text
 * around the caret, then picks the command from what was selected.
 */
#include "GeneratorsController.h"

#include "documents/Child.h"
#include "generators/ColorText.h"
#include "generators/ColorValue.h"
#include "generators/Create_Dialog.h"
#include "generators/Form_dialog.h"
#include "generators/QuotedValue.h"
#include "generators/TableText.h"
#include "generators/Table_Dialog.h"
#include "generators/ValueKind.h"
#include "services/dialogs/Ui.h"
#include "services/files/SettingsStore.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "tags/CommandWords.h"
#include "tags/TagTemplate.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QLineEdit>

GeneratorsController::GeneratorsController(Host& host, QObject* parent)
    : QObject(parent), host_(host) {
    CommandWords& words = host_.command_words();
    words.attach(CommandWord::NewDoc, [this] { show_create_dialog(); });
    words.attach(CommandWord::NewColor, [this] { do_color(true); });
    words.attach(CommandWord::SelColor, [this] { do_color(false); });
    words.attach(CommandWord::NewTable, [this] { show_table_dialog(); });
    words.attach(CommandWord::NewRow, [this] { do_newrow(); });
    words.attach(CommandWord::InputField, [this] { show_form_dialog(); });
    words.attach(CommandWord::NewLink, [this] { do_newlink(); });
    words.attach(CommandWord::EditLink, [this] { do_editlink(); });
    words.attach(CommandWord::NewImage, [this] { do_newimage(); });
    words.attach(CommandWord::EditImage, [this] { do_editimage(); });
    words.attach(CommandWord::NewSound, [this] { do_newsound(); });
    connect(host_.menu_item(MenuItem::NewHTML), &QAction::triggered, this, [this] {
        // The new document comes first, because the dialog writes into whichever document is
        // current when OK is pressed.
        host_.do_new(1);
        show_create_dialog();
    });
}

void GeneratorsController::read_settings(const SettingsStore& s) {
    bgr_bc = s.readInt32(QStringLiteral("defbakcol"), 16777215);
    bgr_tc = s.readInt32(QStringLiteral("deftxtcol"), 0);
    bgr_lc = s.readInt32(QStringLiteral("deflnkcol"), 16711680);
    bgr_al = s.readInt32(QStringLiteral("defactlcol"), 255);
    bgr_vl = s.readInt32(QStringLiteral("defvislcol"), 16711935);
    TableRows = s.readInt16(QStringLiteral("tablerows"), 4);
    TableCols = s.readInt16(QStringLiteral("tablecols"), 4);
    // The style is stored as one text and held as a list: "border: 1px solid; color: red" gives
    // two entries. The separator must match the one write_settings() joins with, or the list will
    // not survive a restart.
    TableCellStyle =
        s.readText(QStringLiteral("tablecellstyle"), QStringLiteral("border: 1px solid"))
            .split(QStringLiteral("; "), Qt::SkipEmptyParts);
    defgrfdir = s.readText(QStringLiteral("defgrfdir"), {});
    deflnkdir = s.readText(QStringLiteral("deflnkdir"), {});
    defsnddir = s.readText(QStringLiteral("defsnddir"), {});
    deffildir = s.readText(QStringLiteral("deffildir"), {});
    defhtmdir = s.readText(QStringLiteral("defhtmdir"), {});
}

void GeneratorsController::write_settings(SettingsStore& s) const {
    s.writeInt(QStringLiteral("defbakcol"), bgr_bc);
    s.writeInt(QStringLiteral("deftxtcol"), bgr_tc);
    s.writeInt(QStringLiteral("deflnkcol"), bgr_lc);
    s.writeInt(QStringLiteral("defactlcol"), bgr_al);
    s.writeInt(QStringLiteral("defvislcol"), bgr_vl);
    s.writeInt(QStringLiteral("tablerows"), TableRows);
    s.writeInt(QStringLiteral("tablecols"), TableCols);
    s.writeText(QStringLiteral("tablecellstyle"), TableCellStyle.join(QStringLiteral("; ")));
    s.writeText(QStringLiteral("defgrfdir"), defgrfdir);
    s.writeText(QStringLiteral("deflnkdir"), deflnkdir);
    s.writeText(QStringLiteral("defsnddir"), defsnddir);
    s.writeText(QStringLiteral("deffildir"), deffildir);
    s.writeText(QStringLiteral("defhtmdir"), defhtmdir);
}

qint32 GeneratorsController::get_color(qint32 oc) {
    const std::optional<QColor> chosen = host_.ui().chooseColor();
    // Falls back to the colour passed in when the chooser is cancelled, so callers can assign the
    // result without a check.
    return chosen ? ColorText::bgr(*chosen) : oc;
}

// Selects the run of colour characters around the caret and tells whether it is a colour value.
// With the caret at 10 in "color: #FF0000;" the forward span ends at 14 and the backward one
// starts at 7, so the run is seven long. When it is no colour, the start goes back to where it
// was, ready for an insertion.
bool GeneratorsController::select_color() {
    Child* doc = host_.current_child();
    if (!doc) {
        return false;
    }
    RichTextBox* rtb = doc->RTB1;
    const int s = rtb->selStart();
    rtb->span(ColorText::kColorChars, true);
    // The end is noted before the backward span, which replaces the selection.
    const int e = rtb->selStart() + rtb->selLength();
    rtb->span(ColorText::kColorChars, false);
    const int a = rtb->selStart();
    rtb->setSelStart(a);
    rtb->setSelLength(e - a);
    // Mostly the run's length tells a colour text: "#" and six digits.
    const bool found = ColorValue::is_value(rtb->text(), a, e, host_.markup());
    if (!found) {
        rtb->setSelStart(s);
    }
    return found;
}

void GeneratorsController::do_color(bool is_new) {
    const std::optional<QColor> chosen = host_.ui().chooseColor();
    // The chooser comes before any selecting, so cancelling it leaves the text and the caret as
    // they were.
    if (!chosen) {
        return;
    }
    const bool found = !is_new && select_color();
    QString c = ColorText::bgr_rgbstring(ColorText::bgr(*chosen));
    if (is_new) {
        host_.process_tag(ColorValue::tag(c, host_.markup()));
        return;
    }
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    // Where no colour text was found the value goes in as a new attribute or declaration.
    if (!found) {
        c = ColorValue::inserted(c, doc->RTB1->text(), doc->RTB1->selStart(), host_.markup());
    }
    // Replaces the old value when select_color() found one, as it is still selected; otherwise the
    // new text goes in where the selection starts.
    doc->RTB1->setSelText(c);
    host_.test_refocus();
}

void GeneratorsController::show_create_dialog() {
    // The dialog is modeless: the command returns while it is up, and a second request only
    // brings it forward.
    if (!create_dialog_) {
        create_dialog_ = new Create_Dialog(host_, *this);
    }
    create_dialog_->show();
    create_dialog_->raise();
    create_dialog_->activateWindow();
}

Create_Dialog* GeneratorsController::create_dialog() const {
    return create_dialog_;
}

// Creates the dialog without showing it, so that its boxes can be filled beforehand.
Table_Dialog* GeneratorsController::load_table_dialog() {
    if (!table_dialog_) {
        table_dialog_ = new Table_Dialog(host_, *this);
    }
    return table_dialog_;
}

void GeneratorsController::show_table_dialog() {
    Table_Dialog* dialog = load_table_dialog();
    host_.float_a_toolbar(dialog, true);
    dialog->activateWindow();
}

Table_Dialog* GeneratorsController::table_dialog() const {
    return table_dialog_;
}

void GeneratorsController::offer_table_columns(int columns) {
    // Creates the dialog if need be; the number waits in its box until the dialog is shown.
    load_table_dialog()->columns->setText(QString::number(columns));
}

void GeneratorsController::do_newrow() {
    if (host_.markup() == Markup::Html5) {
        // Both branches take the remembered column count, but only today's markup uses the cell
        // style. That row arrives as ready-made parts, the classic one as a tag for process_tag().
        host_.insert_parts(TableText::html5_row(TableCols, TableCellStyle));
    } else {
        host_.process_tag(TableText::new_row(TableCols));
    }
}

void GeneratorsController::show_form_dialog() {
    // A cancelled dialog was only hidden: it comes back as the user left it.
    if (!form_dialog_) {
        form_dialog_ = new Form_dialog(host_);
    }
    form_dialog_->show();
    form_dialog_->raise();
    form_dialog_->activateWindow();
}

Form_dialog* GeneratorsController::form_dialog() const {
    return form_dialog_;
}

bool GeneratorsController::edit_value_at_caret() {
    // Checked first because the document is used further down without another test.
    if (!host_.current_child()) {
        return false;
    }
    // The colour test goes first. do_color() then selects again, starting from the beginning of
    // the run, and finds the same one. The answer is true even if the chooser is cancelled: it
    // says that a value was recognised, not that it was changed.
    if (select_color()) {
        do_color(false);
        return true;
    }
    const QString v = select_quoted();
    if (v.isEmpty()) {
        return false;
    }
    // In a classic page the value alone decides its kind; today's markup also weighs the tag and
    // attribute that hold it.
    ValueKind::Kind kind = ValueKind::of(v);
    if (host_.markup() == Markup::Html5) {
        const RichTextBox* rtb = host_.current_child()->RTB1;
        // Asked after select_quoted(), so the position is the selection start which that call
        // left.
        const QuotedValue::Owner owner = QuotedValue::owner(rtb->text(), rtb->selStart());
        kind = ValueKind::of(v, owner.tag, owner.attribute);
    }
    switch (kind) {
    case ValueKind::Link:
        do_editlink();
        return true;
    case ValueKind::Picture:
        do_editimage();
        return true;
    case ValueKind::Sound:
        do_editsound();
        return true;
    case ValueKind::Html:
        do_edithtml();
        return true;
    case ValueKind::None:
        break;
    }
    return false;
}
