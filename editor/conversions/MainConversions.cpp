#include "conversions/OutlineToHtml.h"
#include "conversions/TabToTable.h"
#include "conversions/TableToTab.h"
#include "conversions/TextToHtml.h"
#include "documents/Child.h"
#include "platform/FormatReader.h"
#include "platform/RichEdit.h"
#include "platform/RichTextBox.h"
#include "shell/Main.h"
#include "tags/CommandWords.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>

// The converters' glue: each conversion reads its stretch of the document once, is worked out
// away from the window in slices of time while the progress window answers, and is written
// back as one edit. The document's change notifications are silenced meanwhile and the text
// control is hidden (its "Processing ..." label shows instead).

namespace {

// How long a conversion works between two turns of the event loop.
constexpr int kSliceMs = 10;

// A conversion's frame: silenced and hidden for the run, shown again afterwards, however the
// run ends; the progress window is unloaded at the end.
class ConversionFrame {
public:
    ConversionFrame(Main& main, Child* form, RichTextBox* rtb)
        : main_(main), form_(form), rtb_(rtb) {
        form->suppress_changes = true;
        rtb->hide();
    }
    ~ConversionFrame() {
        if (form_) {
            rtb_->show();
            form_->suppress_changes = false;
        }
        main_.unload_pbform();
    }
    ConversionFrame(const ConversionFrame&) = delete;
    ConversionFrame& operator=(const ConversionFrame&) = delete;
    bool alive() const { return !form_.isNull(); }

private:
    Main& main_;
    QPointer<Child> form_;
    RichTextBox* rtb_;
};

// The text that follows the range is read too: the converters look one character beyond it.
FormattedRange read_range(RichTextBox* rtb, qsizetype start, qsizetype end) {
    return FormatReader::read(*rtb->document(), start, end + 1);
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

bool Main::run_conversion(Child* form, RichTextBox* rtb, Conversion& c) {
    // The conversion works from the text as it was read: a change made while the event loop
    // runs (an undo, a command, the document's closing) ends it without writing.
    const QPointer<Child> alive(form);
    bool changed = false;
    const QMetaObject::Connection watch = connect(rtb->document(), &QTextDocument::contentsChange,
                                                  this, [&changed](int, int removed, int added) {
                                                      changed =
                                                          changed || removed != 0 || added != 0;
                                                  });
    converting_ = true;
    bool stopped = false;
    // The event loop runs after the first step, as after every step of a walk by cursor, and
    // then once per slice of time.
    QDeadlineTimer slice(0);
    while (!c.run(slice)) {
        // The event loop runs once per slice, so that Cancel and the close box are heard.
        QCoreApplication::processEvents();
        if (!alive || changed || pbar_val(c.position())) {
            stopped = true;
            break;
        }
        slice = QDeadlineTimer(kSliceMs);
    }
    converting_ = false;
    disconnect(watch);
    if (alive && changed) {
        // The edit that ended the run (a palette's tag, say) is the user's own: the document is
        // changed, though the run's silence kept the control from saying so.
        form->datachanged = true;
        do_status(0);
    }
    return !stopped && alive && !changed && !pbar_val(c.position());
}

void Main::write_conversion(Child* form, RichTextBox* rtb, qsizetype start, qsizetype end,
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

void Main::tab_to_table(Child* form, RichTextBox* rtb) {
    if (converting_) {
        return;
    }
    ConversionFrame frame(*this, form, rtb);
    undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    pbar_setup(start, end, QStringLiteral("Converting Tabbed List to HTML Table"));
    TabToTable c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end);
    if (write_result(form, rtb, c, start, end)) {
        offer_table_columns(c.max_cells());
    }
}

void Main::table_to_tab(Child* form, RichTextBox* rtb) {
    if (converting_) {
        return;
    }
    ConversionFrame frame(*this, form, rtb);
    undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    pbar_setup(start, end, QStringLiteral("Converting HTML Table to Tabbed List"));
    TableToTab c(rtb->text().sliced(start, end - start), start, end);
    write_result(form, rtb, c, start, end);
}

void Main::text_to_html(Child* form, RichTextBox* rtb) {
    if (files_open < 1 || converting_) {
        return;
    }
    undo_push();
    ConversionFrame frame(*this, form, rtb);
    // With nothing selected the whole text is converted.
    const bool whole = rtb->selLength() < 1;
    const qsizetype start = whole ? 0 : rtb->selStart();
    const qsizetype end = whole ? rtb->length() : start + rtb->selLength();
    pbar_setup(start, end, QStringLiteral("Converting Formatted Text to HTML Text"));
    TextToHtml c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end);
    write_result(form, rtb, c, start, end);
}

bool Main::write_result(Child* form, RichTextBox* rtb, Conversion& c, qsizetype start,
                        qsizetype end) {
    if (!run_conversion(form, rtb, c)) {
        return false;
    }
    const QString out = c.result();
    if (out.isEmpty()) {
        return false;
    }
    write_conversion(form, rtb, start, end, out);
    reset_formatting(rtb);
    return true;
}

void Main::outline_to_html(Child* form, RichTextBox* rtb) {
    if (files_open <= 0 || converting_) {
        return;
    }
    ConversionFrame frame(*this, form, rtb);
    undo_push();
    const qsizetype start = rtb->selStart();
    const qsizetype end = start + rtb->selLength();
    pbar_setup(start, end, QStringLiteral("Converting Outline to HTML Outline"));
    OutlineToHtml c(read_range(rtb, start, end), rtb->document()->defaultFont(), start, end);
    if (run_conversion(form, rtb, c)) {
        write_conversion(form, rtb, start, end, c.result());
        reset_formatting(rtb);
    } else if (frame.alive()) {
        rtb->setSelStart(static_cast<int>(start));
        rtb->setSelLength(static_cast<int>(end - start));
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
