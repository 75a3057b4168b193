#include "conversions/OutlineToHtml.h"
#include "conversions/TabToTable.h"
#include "conversions/TableToTab.h"
#include "conversions/TextToHtml.h"
#include "documents/Child.h"
#include "longrun/LongRun.h"
#include "longrun/RunScope.h"
#include "shell/Main.h"
#include "tags/CommandWords.h"
#include "textcontrol/FormatReader.h"
#include "textcontrol/RichEdit.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <QLabel>
#include <QTextDocument>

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
TextHold conversion_hold(Main& main, Child* form, RichTextBox* rtb) {
    return {form, rtb, &form->suppress_changes, true, false, [&main, form] {
                form->datachanged = true;
                main.do_status(0);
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
bool write_result(Main& main, RunScope& scope, Child* form, RichTextBox* rtb, Conversion& c,
                  qsizetype start, qsizetype end, const QString& caption) {
    if (!run_conversion(scope, c, start, end, caption)) {
        return false;
    }
    const QString out = c.result();
    if (out.isEmpty()) {
        return false;
    }
    write_conversion(form, rtb, start, end, out);
    main.reset_formatting(rtb);
    return true;
}

} // namespace

void Main::build_conversion_items() {
    struct Import {
        const char* item;
        const char* title;
        int kind;
    };
    const Import imports[] = {{"ImportTable", "Import RTF Formatted Table File", 0},
                              {"ImportText", "Import RTF Formatted Text File", 1},
                              {"ImportOutline", "Import RTF Formatted Outline", 2}};
    for (const Import& i : imports) {
        const QString title = QString::fromLatin1(i.title);
        const int kind = i.kind;
        connect(menu_item(QString::fromLatin1(i.item)), &QAction::triggered, this,
                [this, title, kind] { import_rtf(title, kind); });
    }
    connect(menu_item(QStringLiteral("OpenDragDrop")), &QAction::triggered, this,
            &Main::open_drag_drop);
    const std::pair<const char*, void (Main::*)(Child*, RichTextBox*)> converters[] = {
        {"!Tab_Table", &Main::tab_to_table},
        {"!Table_Tab", &Main::table_to_tab},
        {"!Text_HTML", &Main::text_to_html},
        {"!Outline_HTML", &Main::outline_to_html}};
    for (const auto& [word, converter] : converters) {
        command_words().attach(QString::fromLatin1(word), [this, converter = converter] {
            if (Child* doc = current_child()) {
                (this->*converter)(doc, doc->RTB1);
            }
        });
    }
    command_words().attach(QStringLiteral("!DragDrop"), [this] { open_drag_drop(); });
}

void Main::tab_to_table(Child* form, RichTextBox* rtb) {
    RunScope scope(*long_run_, conversion_hold(*this, form, rtb));
    if (scope.refused()) {
        return;
    }
    undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    TabToTable c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end);
    if (write_result(*this, scope, form, rtb, c, start, end,
                     QStringLiteral("Converting Tabbed List to HTML Table"))) {
        offer_table_columns(c.max_cells());
    }
}

void Main::table_to_tab(Child* form, RichTextBox* rtb) {
    RunScope scope(*long_run_, conversion_hold(*this, form, rtb));
    if (scope.refused()) {
        return;
    }
    undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    TableToTab c(rtb->text().sliced(start, end - start), start, end);
    write_result(*this, scope, form, rtb, c, start, end,
                 QStringLiteral("Converting HTML Table to Tabbed List"));
}

void Main::text_to_html(Child* form, RichTextBox* rtb) {
    if (files_open < 1 || long_run_->running()) {
        return;
    }
    undo_push();
    RunScope scope(*long_run_, conversion_hold(*this, form, rtb));
    // With nothing selected the whole text is converted.
    const bool whole = rtb->selLength() < 1;
    const qsizetype start = whole ? 0 : rtb->selStart();
    const qsizetype end = whole ? rtb->length() : start + rtb->selLength();
    TextToHtml c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end);
    write_result(*this, scope, form, rtb, c, start, end,
                 QStringLiteral("Converting Formatted Text to HTML Text"));
}

void Main::outline_to_html(Child* form, RichTextBox* rtb) {
    if (files_open <= 0) {
        return;
    }
    RunScope scope(*long_run_, conversion_hold(*this, form, rtb));
    if (scope.refused()) {
        return;
    }
    undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    OutlineToHtml c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end);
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

void Main::convert(int kind) {
    Child* doc = current_child();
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

void Main::reset_formatting(RichTextBox* rtb) {
    const int start = rtb->selStart();
    const int length = rtb->selLength();
    rtb->setFont(def_font);
    RichEdit::resetFonts(*rtb->document());
    rtb->setSelStart(start);
    rtb->setSelLength(length);
}
