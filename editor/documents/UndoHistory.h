#pragma once

#include "documents/TypingRun.h"

#include <QString>
#include <deque>
#include <optional>

class Child;

// One snapshot: a document's whole text and its selection, the document it was taken from, and
// which of that document's texts it is (see Child::text_state).
struct undo_entry {
    QString text;
    int selstart = 0;
    int sellength = 0;
    const Child* document = nullptr;
    quint64 state = 0;
};

// A stack of snapshots of any documents, newest first, up to a depth. Only the newest snapshot of
// each document is held whole; each older one is kept as the difference from the next newer
// snapshot of the same document, so snapshots of a large document that change little cost
// little, whatever other documents took snapshots in between. Taking a document's newest
// snapshot rebuilds its next one from it.
class SnapshotStack {
public:
    static constexpr int kDefaultDepth = 100;

    int depth() const { return depth_; }
    // The oldest snapshots beyond the new depth go at once.
    void set_depth(int depth);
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
        quint64 state = 0;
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
    int depth_ = kDefaultDepth;
};

// The application's one undo history and one redo history, and the run of typing that the
// newest undo step is still taking in.
struct UndoHistory {
    SnapshotStack undo_stack;
    SnapshotStack redo_stack;
    TypingRun typing;
    // The state before a keystroke that would begin a new run, kept until the keystroke has
    // shown whether it changed anything.
    std::optional<undo_entry> before_typing;
    int undo_count() const { return undo_stack.count(); }
    int redo_count() const { return redo_stack.count(); }
    int depth() const { return undo_stack.depth(); }
    // Values below 1 (a hand-edited setting) leave the default.
    void set_depth(int depth) {
        const int d = depth >= 1 ? depth : SnapshotStack::kDefaultDepth;
        undo_stack.set_depth(d);
        redo_stack.set_depth(d);
    }
    // A closed document's snapshots go with it.
    void drop(const Child* document) {
        undo_stack.drop(document);
        redo_stack.drop(document);
        typing.close();
        before_typing.reset();
    }
};
