#include "UndoController.h"

#include "documents/Child.h"
#include "services/dialogs/Ui.h"
#include "services/files/SettingsStore.h"
#include "shell/Host.h"
#include "shell/MenuNames.h"
#include "textcontrol/RichTextBox.h"

#include <QAction>
#include <utility>

// One undo history and one redo history serve every document, and a snapshot remembers the
// document it was taken from: Undo and Redo in a document take back that document's own
// snapshots, newest first, and those of other documents keep their places in the history until
// their documents come forward (or go, when they close). A snapshot keeps the file's own line
// breaks, so restoring it restores them too.
//
// Besides the commands' snapshots, each run of typing takes one before its first change, so that
// Undo takes typing back a run at a time (see TypingRun).

namespace {
undo_entry snapshot(const Child& doc) {
    return {doc.RTB1->fileText(), doc.RTB1->selStart(), doc.RTB1->selLength(), &doc,
            doc.text_state()};
}
} // namespace

UndoController::UndoController(Host& host, QObject* parent) : QObject(parent), host_(host) {}

void UndoController::read_settings(const SettingsStore& s) {
    undo_ok = s.readBool(QStringLiteral("undo_ok"), true);
    history.set_depth(s.readInt32(QStringLiteral("undo_depth"), SnapshotStack::kDefaultDepth));
}

void UndoController::write_settings(SettingsStore& s) const {
    s.writeBool(QStringLiteral("undo_ok"), undo_ok);
    s.writeInt(QStringLiteral("undo_depth"), history.depth());
}

QString UndoController::record_snapshot(SnapshotStack& stack) {
    Child* doc = host_.current_child();
    // Whatever comes after a command is a new step.
    history.typing.close();
    if (!doc || !undo_ok) {
        return {};
    }
    undo_entry entry = snapshot(*doc);
    // Shared with the stack's copy, not copied.
    QString text = entry.text;
    stack.push(std::move(entry));
    host_.set_undo_buttons();
    return text;
}

void UndoController::undo_push() {
    record_snapshot(history.undo_stack);
}

void UndoController::redo_push() {
    record_snapshot(history.redo_stack);
}

void UndoController::restore_snapshot(const undo_entry& entry, const QString& current) {
    Child* doc = host_.current_child();
    RichTextBox* rtb = doc->RTB1;
    // The text is emptied and set again, as far as anyone can tell; but only what differs from
    // the text being left is changed, so that the page is not laid out and coloured anew.
    doc->restore_text(entry.text, current, entry.state);
    rtb->setSelStart(entry.selstart);
    rtb->setSelLength(entry.sellength);
}

void UndoController::step_history(SnapshotStack& from, SnapshotStack& to) {
    // The state being left is recorded on the other stack even when there is nothing to go
    // back to.
    if (Child* doc = host_.current_child()) {
        const QString current = record_snapshot(to);
        if (undo_ok) {
            if (const std::optional<undo_entry> entry = from.pop(doc)) {
                restore_snapshot(*entry, current);
                host_.set_undo_buttons();
            }
        }
    }
    host_.test_refocus();
}

void UndoController::do_undo() {
    step_history(history.undo_stack, history.redo_stack);
}

void UndoController::do_redo() {
    step_history(history.redo_stack, history.undo_stack);
}

void UndoController::clear_undo() {
    history.undo_stack.clear();
    history.redo_stack.clear();
    history.typing.close();
}

void UndoController::typing_starts(Child& doc) {
    history.before_typing.reset();
    if (!undo_ok || history.typing.continues(&doc, doc.RTB1->selStart(), doc.RTB1->selLength())) {
        return;
    }
    // Taken now, kept only if the keystroke changes the text: a Backspace at the start, say,
    // makes no undo step.
    history.before_typing = snapshot(doc);
}

void UndoController::typing_ended(Child& doc, bool changed, bool lineBreak) {
    std::optional<undo_entry> before = std::exchange(history.before_typing, std::nullopt);
    if (!changed) {
        return;
    }
    if (before && undo_ok) {
        history.undo_stack.push(std::move(*before));
        host_.set_undo_buttons();
    }
    history.typing.typed(&doc, doc.RTB1->selStart(), lineBreak);
}

void UndoController::toggle_undo_feature() {
    if (!undo_ok) {
        clear_undo();
        undo_ok = true;
    } else if (history.undo_count() == 0) {
        undo_ok = false;
    } else if (host_.ui().message(QStringLiteral("If you proceed, you will lose your Undo data."),
                                  QStringLiteral("Disable Undo?"), Ui::Icon::Critical,
                                  Ui::Buttons::YesNoCancel) == Ui::Answer::Yes) {
        undo_ok = false;
        clear_undo();
    }
    host_.menu_item(MenuItem::Set_Undo)->setChecked(undo_ok);
    host_.set_undo_buttons();
}
