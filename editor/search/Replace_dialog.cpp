#include "Replace_dialog.h"

#include "documents/Child.h"
#include "engine/DocumentFind.h"
#include "engine/ReplaceAll.h"
#include "longrun/LongRun.h"
#include "longrun/PBForm.h"
#include "longrun/ProgressWindow.h"
#include "longrun/RunScope.h"
#include "search/Specials.h"
#include "services/dialogs/Ui.h"
#include "shell/Host.h"
#include "textcontrol/RichTextBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Replace_dialog::Replace_dialog(Host& host)
    : SearchDialog(host, QStringLiteral("Replace_dialog"), QStringLiteral("Replace"),
                   QStringLiteral("Label1(0)")),
      Label1_1(new QLabel(QStringLiteral("Replace With:"))), Combo2(history_box("Combo2")),
      Replace(new QPushButton(QStringLiteral("&Replace"))),
      ReplaceAll(new QPushButton(QStringLiteral("Replace &All"))) {
    Label1_1->setObjectName(QStringLiteral("Label1(1)"));
    Label1_1->setBuddy(Combo2);
    Replace->setObjectName(QStringLiteral("Replace"));
    ReplaceAll->setObjectName(QStringLiteral("ReplaceAll"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    QWidget* const rows[] = {Label1,    Combo1,    Label1_1,  Combo2,
                             WholeWord, MatchCase, SearchAll, Label2};
    for (QWidget* w : rows) {
        grid->addWidget(w, row++, 0);
    }
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FindNext, Replace, ReplaceAll, Help, Cancel}) {
        buttons->addWidget(b);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 0, 1, row, 1);
    setFixedSize(sizeHint());

    connect(FindNext, &QPushButton::clicked, this, [this] { find_process(false); });
    for (QComboBox* box : {Combo1, Combo2}) {
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this] { find_process(false); });
    }
    connect(Replace, &QPushButton::clicked, this, &Replace_dialog::replace_click);
    connect(ReplaceAll, &QPushButton::clicked, this, [this] { find_process(true); });
}

void Replace_dialog::find_do() {
    pending = false;
    range_end = 0;
    take_selection();
    show_dialog();
    stop_request = false;
}

void Replace_dialog::find_process(bool replace_all) {
    // The buttons stay live while Replace All lets the event loop run; they wait for it.
    if (host_.long_run().running()) {
        return;
    }
    remember(Combo1, last_search);
    remember(Combo2, last_replace);
    search_text = Translate_Specials(Combo1->currentText());
    replace_text = Translate_Specials(Combo2->currentText());
    RichTextBox* rtb = document_text();
    if (!rtb) {
        return;
    }
    bool from_top = false;
    if (opt_search_all != 0) {
        rtb->setSelStart(0);
        range_end = 0;
        from_top = true;
    }
    if (replace_all) {
        run_replace_all(rtb);
        return;
    }
    // A search steps past the selected match (a line break is one character here), but starts
    // right after a replacement just made, so that a match that follows it at once is found.
    int start = rtb->selStart() + 1;
    if (from_top) {
        start = 0;
    } else if (inserted_in_ == rtb && rtb->selLength() == 0 && rtb->selStart() == after_insert_) {
        start = rtb->selStart();
    }
    pending_at_ =
        rtb->find(search_text, start, range_end != 0 ? static_cast<int>(range_end) : -1, options());
    pending = pending_at_ >= 0;
    pending_in_ = rtb;
    if (!pending) {
        host_.ui().message(QStringLiteral("Finished Searching Selection"),
                           QStringLiteral("Replace"), Ui::Icon::Information, Ui::Buttons::Ok);
    }
}

bool Replace_dialog::match_selected(const RichTextBox& rtb) const {
    return pending_in_ == &rtb && rtb.selStart() == pending_at_ &&
           rtb.selLength() == search_text.size() &&
           rtb.selText().compare(search_text, opt_match_case != 0 ? Qt::CaseSensitive
                                                                  : Qt::CaseInsensitive) == 0;
}

void Replace_dialog::replace_click() {
    if (host_.long_run().running()) {
        return;
    }
    RichTextBox* rtb = document_text();
    // The match waits only while it is still selected: after the user has selected something
    // else, Replace searches again instead of overwriting that.
    if (pending && rtb && match_selected(*rtb)) {
        rtb->setSelText(replace_text);
        // The limited range keeps covering the same text, as in a Replace All run.
        if (range_end != 0) {
            range_end += replace_text.size() - search_text.size();
        }
        pending = false;
        inserted_in_ = rtb;
        after_insert_ = rtb->selStart();
        return;
    }
    find_process(false);
}

void Replace_dialog::run_replace_all(RichTextBox* rtb) {
    Child* doc = host_.current_child();
    const qsizetype from = rtb->selStart();
    const qsizetype bar_end = rtb->selLength() > 0 ? from + rtb->selLength() : rtb->length();
    const TextFind find(RichTextBox::inDocument(search_text), options());
    const qsizetype to = range_end != 0 ? range_end : rtb->length();
    // With nothing to replace, the document's text is not copied out to work on; otherwise the
    // run starts at the first match, which this search has already found.
    const qsizetype first = findInDocument(*rtb->document(), find, from, to);
    if (first < 0) {
        pending = false;
        host_.ui().message(QStringLiteral("Search String Not Found"), QStringLiteral("Replace"),
                           Ui::Icon::Information, Ui::Buttons::Ok);
        return;
    }
    ::ReplaceAll all(rtb->rawText(), find, RichTextBox::inDocument(replace_text), first, to,
                     QChar::ParagraphSeparator);
    // The document is changed once, at the end; until then it takes no typing, and the
    // notifications of its selection are silenced. The matches are positions in the text as it
    // was: an edit made while the event loop runs makes them stale, and the run ends without
    // replacing.
    RunScope scope(host_.long_run(), {doc, rtb, &doc->suppress_changes, false, true, [this, doc] {
                                          doc->datachanged = true;
                                          host_.do_status(0);
                                      }});
    const LongRun::Job job{[&all](const QDeadlineTimer& d) { return all.find_more(d); },
                           [&all] { return all.last_match(); }, [this] { return stop_request; }};
    const LongRun::Outcome outcome =
        scope.run(job, {from, bar_end, QStringLiteral("Replacing"), 0});
    pending = false;
    // A stopped run keeps what it found until then.
    const bool current =
        outcome == LongRun::Outcome::Finished || outcome == LongRun::Outcome::Cancelled;
    if (current) {
        // One edit, made with the change handling on, so that the document is marked changed
        // like after any other edit.
        scope.restore();
        if (all.count() > 0) {
            // Each match as it is where the lines can take that; otherwise the lines that hold
            // them, each as a whole.
            if (!rtb->replaceInLines(all.matches())) {
                const ::ReplaceAll::Edit e = all.edit();
                rtb->replaceRanges(e.pieces, e.breakSources);
            }
            const qsizetype caret = all.caret();
            rtb->setSelStart(static_cast<int>(caret));
            inserted_in_ = rtb;
            after_insert_ = caret;
            if (range_end != 0) {
                range_end += all.count() * all.growth();
            }
        }
    }
    if (outcome != LongRun::Outcome::Closed) {
        ProgressWindow& bar = host_.long_run().progress();
        bar.pbar_val(static_cast<qsizetype>(bar.pbform()->Max()));
    }
    // A stopped run says nothing.
    if (outcome == LongRun::Outcome::Finished) {
        host_.ui().message(QStringLiteral("Replaced %1 occurrence(s).").arg(all.count()),
                           QStringLiteral("Replace"), Ui::Icon::Information, Ui::Buttons::Ok);
    }
}

void Replace_dialog::close_dialog() {
    last_search = Combo1->currentText();
    last_replace = Combo2->currentText();
    stop_request = true;
    SearchDialog::close_dialog();
}

void Replace_dialog::closeEvent(QCloseEvent* e) {
    stop_request = true;
    // A run that is letting the event loop turn still works in this window: it is only hidden
    // then, and goes with the main window.
    if (host_.long_run().running()) {
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    SearchDialog::closeEvent(e);
}
