#pragma once

#include <QString>
#include <deque>
#include <optional>

class Child;

// One snapshot: a document's whole text and its selection, and the document it was taken from.
struct undo_entry {
    QString text;
    int selstart = 0;
    int sellength = 0;
    const Child* document = nullptr;
};

// A stack of at most 32 snapshots of any documents, newest first. Only the newest snapshot of
// each document is held whole; each older one is kept as the difference from the next newer
// snapshot of the same document, so snapshots of a large document that change little cost
// little, whatever other documents took snapshots in between. Taking a document's newest
// snapshot rebuilds its next one from it.
class SnapshotStack {
public:
    static constexpr int kLimit = 32;

    // Snapshots of every document.
    int count() const { return static_cast<int>(held_.size()); }
    int count(const Child* document) const;
    void push(undo_entry entry);
    // Takes out the newest snapshot of that document; the others keep their places.
    std::optional<undo_entry> pop(const Child* document);
    // Forgets every snapshot of that document.
    void drop(const Child* document);
    void clear();
    // Characters held by the stack, for measuring its memory.
    qsizetype heldChars() const;

private:
    struct Held {
        const Child* document = nullptr;
        int selstart = 0;
        int sellength = 0;
        // The newest snapshot of its document holds its whole text; an older one holds what
        // stands between the characters it shares with the start and the end of the newer text.
        QString text;
        qsizetype prefix = 0;
        qsizetype suffix = 0;
    };
    // Turns the whole snapshot held into the difference from the newer text.
    static void keep_difference(Held& held, const QString& newer);
    std::deque<Held>::iterator newest(std::deque<Held>::iterator from, const Child* document);

    std::deque<Held> held_;
};

// The application's one undo history and one redo history.
struct UndoHistory {
    SnapshotStack undo_stack;
    SnapshotStack redo_stack;
    int undo_count() const { return undo_stack.count(); }
    int redo_count() const { return redo_stack.count(); }
    // A closed document's snapshots go with it.
    void drop(const Child* document) {
        undo_stack.drop(document);
        redo_stack.drop(document);
    }
};
