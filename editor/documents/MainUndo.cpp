#include "documents/Child.h"
#include "platform/RichTextBox.h"
#include "platform/Ui.h"
#include "shell/Main.h"

#include <QAction>

// One undo history and one redo history serve every document, and a snapshot remembers the
// document it was taken from: Undo and Redo in a document take back that document's own
// snapshots, newest first, and those of other documents keep their places in the history until
// their documents come forward (or go, when they close). A snapshot keeps the file's own line
// breaks, so restoring it restores them too.

namespace {
undo_entry snapshot(const Child& doc) {
    return {doc.RTB1->fileText(), doc.RTB1->selStart(), doc.RTB1->selLength(), &doc};
}
} // namespace

QString Main::record_snapshot(SnapshotStack& stack) {
    Child* doc = current_child();
    if (files_open <= 0 || !doc || !undo_ok) {
        return {};
    }
    undo_entry entry = snapshot(*doc);
    // Shared with the stack's copy, not copied.
    QString text = entry.text;
    stack.push(std::move(entry));
    set_undo_buttons();
    return text;
}

void Main::undo_push() {
    record_snapshot(history.undo_stack);
}

void Main::redo_push() {
    record_snapshot(history.redo_stack);
}

void Main::restore_snapshot(const undo_entry& entry, const QString& current) {
    RichTextBox* rtb = current_child()->RTB1;
    // The text is emptied and set again, as far as anyone can tell; but only what differs from
    // the text being left is changed, so that the page is not laid out and coloured anew.
    rtb->restoreFileText(entry.text, current);
    rtb->setSelStart(entry.selstart);
    rtb->setSelLength(entry.sellength);
}

void Main::step_history(SnapshotStack& from, SnapshotStack& to) {
    // The state being left is recorded on the other stack even when there is nothing to go
    // back to.
    if (Child* doc = current_child(); files_open > 0 && doc) {
        const QString current = record_snapshot(to);
        if (undo_ok) {
            if (const std::optional<undo_entry> entry = from.pop(doc)) {
                restore_snapshot(*entry, current);
                set_undo_buttons();
            }
        }
    }
    test_refocus();
}

void Main::do_undo() {
    step_history(history.undo_stack, history.redo_stack);
}

void Main::do_redo() {
    step_history(history.redo_stack, history.undo_stack);
}

void Main::clear_undo() {
    history.undo_stack.clear();
    history.redo_stack.clear();
}

void Main::toggle_undo_feature() {
    if (!undo_ok) {
        clear_undo();
        undo_ok = true;
    } else if (history.undo_count() == 0) {
        undo_ok = false;
    } else if (ui_.message(QStringLiteral("If you proceed, you will lose your Undo data."),
                           QStringLiteral("Disable Undo?"), Ui::Icon::Critical,
                           Ui::Buttons::YesNoCancel) == Ui::Answer::Yes) {
        undo_ok = false;
        clear_undo();
    }
    menu_item(QStringLiteral("Set_Undo"))->setChecked(undo_ok);
    set_undo_buttons();
}
