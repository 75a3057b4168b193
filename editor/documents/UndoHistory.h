#pragma once

#include <QString>
#include <deque>
#include <optional>

// One snapshot: a document's whole text and its selection.
struct undo_entry {
    QString text;
    int selstart = 0;
    int sellength = 0;
};

// A stack of at most 32 snapshots, newest first. Only the newest is held whole; each older one
// is kept as the difference from the one above it, so snapshots of a large document that
// change little cost little. Taking the newest rebuilds the next one from it.
class SnapshotStack {
public:
    static constexpr int kLimit = 32;

    int count() const { return whole_ ? 1 + static_cast<int>(older_.size()) : 0; }
    void push(undo_entry entry);
    std::optional<undo_entry> pop();
    void clear();
    // Characters held by the stack, for measuring its memory.
    qsizetype heldChars() const;

private:
    struct Difference {
        qsizetype prefix = 0; // characters shared with the start of the newer text
        qsizetype suffix = 0; // characters shared with its end
        QString middle;       // what stands between them in this older text
        int selstart = 0;
        int sellength = 0;
    };
    static Difference difference(const undo_entry& older, const QString& newer);

    std::optional<undo_entry> whole_;
    std::deque<Difference> older_;
};

// The application's one undo history and one redo history.
struct UndoHistory {
    SnapshotStack undo_stack;
    SnapshotStack redo_stack;
    int undo_count() const { return undo_stack.count(); }
    int redo_count() const { return redo_stack.count(); }
};
