#include "ConversionsController.h"

#include "conversions/DragDrop_Dialog.h"
#include "conversions/DropReader.h"
#include "conversions/OutlineToHtml.h"
#include "conversions/TabToTable.h"
#include "conversions/TableToTab.h"
#include "conversions/TextToHtml.h"
#include "documents/Child.h"
#include "longrun/LongRun.h"
#include "longrun/RunScope.h"
#include "services/dialogs/Ui.h"
#include "services/files/FileBytes.h"
#include "services/windows/WindowPlace.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "tags/CommandWords.h"
#include "textcontrol/FormatReader.h"
#include "textcontrol/RichEdit.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QTextDocument>
#include <algorithm>

// The converters' glue: each conversion reads its stretch of the document once, is worked out
// away from the window in slices of time through the runner of long work, and is written back as
// one edit. The document's change notifications are silenced meanwhile and the text control is
// hidden (its "Processing ..." label shows instead).

namespace {

// The text that follows the range is read too: the converters look one character beyond it.
FormattedRange read_range(RichTextBox* rtb, qsizetype start, qsizetype end) {
    return FormatReader::read(*rtb->document(), start, end + 1);
}

// What a conversion holds of its document for the run.
TextHold conversion_hold(Host& host, Child* form, RichTextBox* rtb) {
    return {form, rtb, &form->suppress_changes, true, false, [&host, form] {
                form->datachanged = true;
                host.do_status(0);
            }};
}

LongRun::Job conversion_job(Conversion& c) {
    return {[&c](const QDeadlineTimer& d) { return c.run(d); }, [&c] { return c.position(); }, {}};
}

// Runs c over the text with the progress window shown at once; true when it ran to its end: not
// cancelled, the document still open and not changed meanwhile.
bool run_conversion(RunScope& scope, Conversion& c, qsizetype start, qsizetype end,
                    const QString& caption) {
    return scope.run(conversion_job(c), {start, end, caption, 0}) == LongRun::Outcome::Finished;
}

// Puts out in place of start..end as one edit that marks the document changed, selected.
void write_conversion(Child* form, RichTextBox* rtb, qsizetype start, qsizetype end,
                      const QString& out) {
    // The one edit is made with the change handling on, so that the document is marked changed
    // like after any other edit: a conversion is never lost for want of the save question.
    form->suppress_changes = false;
    const std::vector<qsizetype> breaks(static_cast<std::size_t>(out.count(QLatin1Char('\n'))),
                                        start);
    // A carriage return and a line feed in the result (a font's name read from a file may hold
    // them) make one line break in the document: what the result takes there is measured.
    const qsizetype kept = rtb->length() - (end - start);
    rtb->replaceRanges({{start, end, out}}, breaks);
    const qsizetype written = rtb->length() - kept;
    RichEdit::makePlain(*rtb->document(), static_cast<int>(start),
                        static_cast<int>(start + written));
    form->suppress_changes = true;
    rtb->setSelStart(static_cast<int>(start));
    rtb->setSelLength(static_cast<int>(written));
}

// Runs c and, when it finished with a result, writes it over start..end and resets the
// formatting; whether it wrote.
bool write_result(ConversionsController& conversions, RunScope& scope, Child* form,
                  RichTextBox* rtb, Conversion& c, qsizetype start, qsizetype end,
                  const QString& caption) {
    if (!run_conversion(scope, c, start, end, caption)) {
        return false;
    }
    const QString out = c.result();
    if (out.isEmpty()) {
        return false;
    }
    write_conversion(form, rtb, start, end, out);
    conversions.reset_formatting(rtb);
    return true;
}

} // namespace

ConversionsController::ConversionsController(Host& host, QObject* parent)
    : QObject(parent), host_(host) {
    struct Import {
        QLatin1StringView item;
        const char* title;
        int kind;
    };
    const Import imports[] = {{MenuItem::ImportTable, "Import RTF Formatted Table File", 0},
                              {MenuItem::ImportText, "Import RTF Formatted Text File", 1},
                              {MenuItem::ImportOutline, "Import RTF Formatted Outline", 2}};
    for (const Import& i : imports) {
        const QString title = QString::fromLatin1(i.title);
        const int kind = i.kind;
        connect(host_.menu_item(i.item), &QAction::triggered, this,
                [this, title, kind] { import_rtf(title, kind); });
    }
    connect(host_.menu_item(MenuItem::OpenDragDrop), &QAction::triggered, this,
            &ConversionsController::open_drag_drop);
    CommandWords& words = host_.command_words();
    words.attach(CommandWord::Tab_Table,
                 [this] { on_current(&ConversionsController::tab_to_table); });
    words.attach(CommandWord::Table_Tab,
                 [this] { on_current(&ConversionsController::table_to_tab); });
    words.attach(CommandWord::Text_HTML,
                 [this] { on_current(&ConversionsController::text_to_html); });
    words.attach(CommandWord::Outline_HTML,
                 [this] { on_current(&ConversionsController::outline_to_html); });
    words.attach(CommandWord::DragDrop, [this] { open_drag_drop(); });
}

void ConversionsController::on_current(Converter converter) {
    if (Child* doc = host_.current_child()) {
        (this->*converter)(doc, doc->RTB1);
    }
}

void ConversionsController::tab_to_table(Child* form, RichTextBox* rtb) {
    RunScope scope(host_.long_run(), conversion_hold(host_, form, rtb));
    if (scope.refused()) {
        return;
    }
    host_.undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    TabToTable c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end,
                 host_.markup());
    if (write_result(*this, scope, form, rtb, c, start, end,
                     QStringLiteral("Converting Tabbed List to HTML Table"))) {
        host_.offer_table_columns(c.max_cells());
    }
}

void ConversionsController::table_to_tab(Child* form, RichTextBox* rtb) {
    RunScope scope(host_.long_run(), conversion_hold(host_, form, rtb));
    if (scope.refused()) {
        return;
    }
    host_.undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    TableToTab c(rtb->text().sliced(start, end - start), start, end, host_.markup());
    write_result(*this, scope, form, rtb, c, start, end,
                 QStringLiteral("Converting HTML Table to Tabbed List"));
}

void ConversionsController::text_to_html(Child* form, RichTextBox* rtb) {
    if (host_.documents().isEmpty() || host_.long_run().running()) {
        return;
    }
    host_.undo_push();
    RunScope scope(host_.long_run(), conversion_hold(host_, form, rtb));
    // With nothing selected the whole text is converted.
    const bool whole = rtb->selLength() < 1;
    const qsizetype start = whole ? 0 : rtb->selStart();
    const qsizetype end = whole ? rtb->length() : start + rtb->selLength();
    TextToHtml c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end,
                 host_.markup());
    write_result(*this, scope, form, rtb, c, start, end,
                 QStringLiteral("Converting Formatted Text to HTML Text"));
}

void ConversionsController::outline_to_html(Child* form, RichTextBox* rtb) {
    if (host_.documents().isEmpty()) {
        return;
    }
    RunScope scope(host_.long_run(), conversion_hold(host_, form, rtb));
    if (scope.refused()) {
        return;
    }
    host_.undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    OutlineToHtml c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end,
                    host_.markup());
    switch (scope.run(conversion_job(c),
                      {start, end, QStringLiteral("Converting Outline to HTML Outline"), 0})) {
    case LongRun::Outcome::Finished:
        write_conversion(form, rtb, start, end, c.result());
        reset_formatting(rtb);
        break;
    case LongRun::Outcome::Closed:
    case LongRun::Outcome::Refused:
        break;
    case LongRun::Outcome::Cancelled:
    case LongRun::Outcome::Changed:
        rtb->setSelStart(static_cast<int>(start));
        rtb->setSelLength(static_cast<int>(end - start));
        break;
    }
}

void ConversionsController::convert(int kind) {
    Child* doc = host_.current_child();
    if (!doc) {
        return;
    }
    switch (kind) {
    case 0:
        tab_to_table(doc, doc->RTB1);
        break;
    case 1:
        text_to_html(doc, doc->RTB1);
        break;
    case 2:
        outline_to_html(doc, doc->RTB1);
        break;
    default:
        break;
    }
}

void ConversionsController::reset_formatting(RichTextBox* rtb) {
    const int start = rtb->selStart();
    const int length = rtb->selLength();
    rtb->setFont(host_.defaultFont());
    RichEdit::resetFonts(*rtb->document());
    rtb->setSelStart(start);
    rtb->setSelLength(length);
}

// File > Import: an RTF file goes in at the caret of the current document, selected, and is
// converted at once.

void ConversionsController::import_rtf(const QString& title, int kind) {
    Child* doc = host_.current_child();
    if (host_.documents().isEmpty() || !doc || host_.long_run().running()) {
        return;
    }
    const QString path = host_.locate_file(
        title, QStringLiteral("Rich Text Format Files (*.rtf)|*.rtf"), QString(), 0);
    if (path.isEmpty()) {
        return;
    }
    // Read whole before anything changes: a file that cannot be read leaves the document as it
    // was, without an undo step.
    QByteArray bytes;
    if (const QString error = FileBytes::read(path, bytes); !error.isEmpty()) {
        host_.ui().message(QStringLiteral("Cannot import ") + path + QStringLiteral(":\n") + error,
                           title, Ui::Icon::Warning, Ui::Buttons::Ok);
        return;
    }
    const FormattedText text = DropReader::rtfOrPlain(bytes);
    // A file without text inserts nothing, and nothing is converted: with no selection, the
    // converters would take the whole document.
    if (std::all_of(text.cbegin(), text.cend(),
                    [](const FormattedRun& r) { return r.text.isEmpty(); })) {
        return;
    }
    host_.undo_push();
    RichTextBox* rtb = doc->RTB1;
    // The import goes in at the caret and never replaces selected text.
    const int p = rtb->selStart();
    rtb->setSelStart(p);
    const int after = RichEdit::insert(*rtb, text);
    rtb->setSelStart(p);
    rtb->setSelLength(after - p);
    convert(kind);
}

// The drag-and-drop mailbox: what was dropped on it goes in at the caret of the current
// document, selected, and is converted at once.

DragDrop_Dialog* ConversionsController::drag_drop_dialog() const {
    return drag_drop_;
}

void ConversionsController::open_drag_drop() {
    if (!drag_drop_) {
        drag_drop_ = new DragDrop_Dialog(host_, *this);
        WindowPlace::place_beside(*drag_drop_, *host_.window());
    }
    drag_drop_->hello = true;
    host_.float_a_toolbar(drag_drop_, true);
}

void ConversionsController::Drop_Convert(int index) {
    if (!drag_drop_ || !drag_drop_->holds_text() || host_.long_run().running()) {
        return;
    }
    if (host_.documents().isEmpty()) {
        host_.do_new(1);
    }
    Child* doc = host_.current_child();
    if (host_.documents().isEmpty() || !doc) {
        return;
    }
    host_.undo_push();
    const QPointer<RichTextBox> rtb = doc->RTB1;
    const int p = rtb->selStart();
    const int after = RichEdit::insert(*rtb, drag_drop_->take_content());
    rtb->setSelStart(p);
    rtb->setSelLength(after - p);
    convert(index);
    if (rtb) {
        rtb->setFocus();
    }
}
