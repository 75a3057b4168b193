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

void Main::record_snapshot(SnapshotStack& stack) {
    Child* doc = current_child();
    if (files_open <= 0 || !doc || !undo_ok) {
        return;
    }
    stack.push(snapshot(*doc));
    set_undo_buttons();
}

void Main::undo_push() {
    record_snapshot(history.undo_stack);
}

void Main::redo_push() {
    record_snapshot(history.redo_stack);
}

void Main::restore_snapshot(const undo_entry& entry) {
    Child* doc = current_child();
    doc->RTB1->setText(QString());
    doc->RTB1->setFileText(entry.text);
    doc->RTB1->setSelStart(entry.selstart);
    doc->RTB1->setSelLength(entry.sellength);
}

void Main::step_history(SnapshotStack& from, void (Main::*record)()) {
    // The state being left is recorded on the other stack even when there is nothing to go
    // back to.
    if (Child* doc = current_child(); files_open > 0 && doc) {
        (this->*record)();
        if (undo_ok) {
            if (const std::optional<undo_entry> entry = from.pop(doc)) {
                restore_snapshot(*entry);
                set_undo_buttons();
            }
        }
    }
    test_refocus();
}

void Main::do_undo() {
    step_history(history.undo_stack, &Main::redo_push);
}

void Main::do_redo() {
    step_history(history.redo_stack, &Main::undo_push);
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
