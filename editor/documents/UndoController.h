#pragma once

#include "documents/UndoHistory.h"

#include <QObject>

class Child;
class Host;
class SettingsStore;

// Undo and redo for every document: the one snapshot history of the program, the switch that
// turns the feature off, and the runs of typing that Undo takes back a run at a time. Kept
// apart from the documents' other operations because every command of every feature takes its
// snapshot here, while only the documents open, save and print.
class UndoController : public QObject {
    Q_OBJECT
public:
    UndoController(Host& host, QObject* parent);

    UndoHistory history;
    // Whether the undo feature is active (Setup > Activate Undo Feature).
    bool undo_ok = true;

    // The switch and the history's depth as the last run left them.
    void read_settings(const SettingsStore& s);
    void write_settings(SettingsStore& s) const;

    void undo_push();
    void redo_push();
    void do_undo();
    void do_redo();
    void clear_undo();
    void toggle_undo_feature();
    void typing_starts(Child& doc);
    void typing_ended(Child& doc, bool changed, bool lineBreak);
    // Whatever is typed after a command is a new step.
    void end_typing_run() { history.typing.close(); }

private:
    // Records the current document on the stack and gives the text recorded (none when nothing
    // was).
    QString record_snapshot(SnapshotStack& stack);
    void restore_snapshot(const undo_entry& entry, const QString& current);
    void step_history(SnapshotStack& from, SnapshotStack& to);

    Host& host_;
};
