/*
 * Compares every open document before and after one step of the walk and returns a sentence for
 * each rule that was broken. The state taken by before() is what after() measures against, so the
 * two must enclose the step, with worked_on() called in between. Files as first seen and the lines
 * edited since outlast a step; they are gathered when a document is first met unchanged and
 * dropped once its window is gone. The undo check works the live document, stepping it back and
 * forward again.
 */
#include "Invariants.h"

#include "documents/Child.h"
#include "documents/UndoController.h"
#include "services/files/FileCodec.h"
#include "shell/Main.h"
#include "textcontrol/RichTextBox.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A file that cannot be opened gives empty bytes, just as an empty file does.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text shortened for a finding, its breaks shown.
QString brief(const QString& text) {
    // The cut comes before the breaks are spelt out, so 120 line feeds show as 240 characters. The
    // count at the end is that of the whole text.
    QString s = text.left(120);
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + s +
           (text.size() > 120 ? QStringLiteral("...\"") : QStringLiteral("\"")) +
           QStringLiteral(" (%1 characters)").arg(text.size());
}

} // namespace

Invariants::State Invariants::state(Main& main, Child& doc) {
    State s;
    s.snapshots = main.undo_controller().history.undo_stack.count(&doc);
    s.doc = &doc;
    s.text = doc.RTB1->fileText();
    // A document without a name has an empty path, so giving it one in Save As changes the path,
    // which after() takes as a sign of a save.
    s.path = doc.noname ? QString() : doc.filename;
    s.changed = doc.datachanged;
    s.noname = doc.noname;
    return s;
}

void Invariants::remember_origin(Child& doc) {
    // Only a named, unchanged document is taken on, because only then does the file stand for the
    // text in the window. Others are tried again at later calls. A document already held is left
    // alone, which also keeps the signal from being connected twice.
    if (origins_.contains(&doc) || doc.noname || doc.datachanged) {
        return;
    }
    origins_.insert(&doc, BreakForms(FileCodec::decode(contents(doc.filename)).text));
    edited_.insert(&doc, {});
    QTextDocument* text = doc.RTB1->document();
    // The connection ends with the document, not with this object, so this object has to outlive
    // the documents it watches.
    QObject::connect(text, &QTextDocument::contentsChange, &doc,
                     [this, d = &doc, text](int position, int, int added) {
                         const auto lines = edited_.find(d);
                         // After forget() the connection is still there but the entry is gone, and
                         // the edit is passed by.
                         if (lines == edited_.end()) {
                             return;
                         }
                         // Takes in each line that the change reaches, including one that starts
                         // right where the added text ends. Three characters "ab" and a break put
                         // in at position 10 cover the blocks starting up to 13, so the line
                         // pushed down counts as edited too. A plain removal adds 0 and marks the
                         // line where the rest was joined.
                         for (QTextBlock b = text->findBlock(position);
                              b.isValid() && b.position() <= position + added; b = b.next()) {
                             lines->insert(b.text());
                         }
                     });
}

void Invariants::before(Main& main) {
    before_.clear();
    for (Child* doc : main.documents()) {
        remember_origin(*doc);
        before_.insert(doc, state(main, *doc));
    }
    current_ = main.current_child();
    meanwhile_.clear();
    undoOk_ = main.undo_controller().undo_ok;
}

// The marks of worked_on() and the undo flag may stay, since before() sets both anew.
void Invariants::forget() {
    before_.clear();
    origins_.clear();
    edited_.clear();
    current_.clear();
}

QStringList Invariants::after(Main& main, Step step) {
    QStringList found;
    const QList<Child*> docs = main.documents();
    // Keys of closed windows are compared as addresses only and not followed. Since erase() gives
    // the next entry, the loop steps on by itself only when it keeps one.
    for (auto it = origins_.begin(); it != origins_.end();) {
        it = docs.contains(it.key()) ? std::next(it) : origins_.erase(it);
    }
    for (auto it = edited_.begin(); it != edited_.end();) {
        it = docs.contains(it.key()) ? std::next(it) : edited_.erase(it);
    }
    Child* current = main.current_child();
    for (Child* doc : docs) {
        const State now = state(main, *doc);
        const auto was = before_.constFind(doc);
        // A new window may get the address of one closed in the step and so find its entry. The
        // guarded pointer in that entry has become null by then, which tells the two apart. A new
        // window has no earlier state, so it is only recorded.
        if (was == before_.constEnd() || was->doc != doc) {
            remember_origin(*doc);
            continue;
        }
        // Both the window current before the step and the one current after it count, as a step
        // may switch windows.
        const bool touched = doc == current || doc == current_ || meanwhile_.contains(doc);
        if (!touched && now.text != was->text) {
            found << QStringLiteral("%1 was not worked on, yet its text went from %2 to %3")
                         .arg(doc->filename, brief(was->text), brief(now.text));
        }
        // A window saved in the step: its mark went, or it took a new name.
        const bool saved = (was->changed && !now.changed) || was->path != now.path;
        if (saved && !now.changed && !now.path.isEmpty()) {
            found << check_save(main, now);
        }
        if (now.text != was->text && !now.changed && !saved) {
            found << QStringLiteral("%1 changed from %2 to %3 but is not marked changed")
                         .arg(doc->filename, brief(was->text), brief(now.text));
        }
        // Undo is tried only where the command alone accounts for the change: the same window
        // current throughout, nothing typed meanwhile, and undo available before and after.
        if (step == Step::Command && doc == current && doc == current_ && now.text != was->text &&
            !meanwhile_.contains(doc) && undoOk_ && main.undo_controller().undo_ok) {
            found << check_undo(main, *doc, *was, now);
        }
    }
    return found;
}

QStringList Invariants::check_save(Main& main, const State& now) {
    const QByteArray bytes = contents(now.path);
    // Two windows may hold one file (Save As over a file open in another); what was written is
    // the text of one that is not changed.
    Child* writer = nullptr;
    QStringList holders;
    for (Child* other : main.documents()) {
        if (!other->noname && other->filename == now.path) {
            holders << other->windowTitle() + QStringLiteral(": ") + brief(other->RTB1->fileText());
            // The text is encoded in the window's own encoding, as two windows on one file may
            // differ in it. The first match is kept.
            if (!writer && !other->datachanged &&
                FileCodec::encode(other->RTB1->fileText(), other->encoding) == bytes) {
                writer = other;
            }
        }
    }
    if (!writer) {
        return {QStringLiteral("%1 was saved, but the file holds %2, the text of no window that "
                               "holds it unchanged: %3")
                    .arg(now.path, brief(FileCodec::decode(bytes).text),
                         holders.join(QStringLiteral("; ")))};
    }
    QStringList found;
    const QString text = writer->RTB1->fileText();
    const DecodedText read = FileCodec::decode(bytes);
    // The bytes are known to match here. The texts are compared only when decoding settles on the
    // writer's encoding, since the same bytes may mean other text in another.
    if (read.encoding == writer->encoding && read.text != text) {
        found << QStringLiteral("%1 reads back as %2, not as the text saved %3")
                     .arg(now.path, brief(read.text), brief(text));
    }
    // The breaks are held against the file as first seen, even after several saves, and looked up
    // for the window that wrote, which need not be the one that was found saved.
    if (const auto origin = origins_.constFind(writer); origin != origins_.constEnd()) {
        for (const QString& line : origin->changed(read.text, edited_.value(writer))) {
            found << now.path + QStringLiteral(": ") + line;
        }
    }
    return found;
}

QStringList Invariants::check_undo(Main& main, Child& doc, const State& was, const State& now) {
    // The snapshots the command took; once the history is full the oldest ones give way and
    // the count says less, and a command takes two at most. A command that took none (the
    // Replace dialog's buttons, whose step back was taken when the dialog opened; a colour
    // value changed in place) is taken back with the typing before it, by design.
    const bool full =
        main.undo_controller().history.undo_stack.count() == main.undo_controller().history.depth();
    if (now.snapshots <= was.snapshots) {
        return {};
    }
    // Going from 3 snapshots to 5 allows two undos. In a full history the difference may say too
    // little, so the most a command can take is allowed.
    const int taken = full ? 2 : now.snapshots - was.snapshots;
    QStringList found;
    int undone = 0;
    QString text = doc.RTB1->fileText();
    // Stops as soon as the old text is back, so that no undo reaches past the command into earlier
    // work.
    while (undone < taken && text != was.text) {
        main.undo_controller().do_undo();
        ++undone;
        text = doc.RTB1->fileText();
    }
    if (text != was.text) {
        found << QStringLiteral("Undo (%1 times) in %2 gave %3, not the text before the command %4")
                     .arg(undone)
                     .arg(doc.filename, brief(text), brief(was.text));
    }
    // As many redos as undos, so that the walk goes on from where the command left the document.
    // They run even when the undo gave the wrong text.
    for (int i = 0; i < undone; ++i) {
        main.undo_controller().do_redo();
    }
    if (const QString redone = doc.RTB1->fileText(); redone != now.text) {
        found << QStringLiteral("Redo (%1 times) in %2 gave %3, not the text after the command %4")
                     .arg(undone)
                     .arg(doc.filename, brief(redone), brief(now.text));
    }
    return found;
}
