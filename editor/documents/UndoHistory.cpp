/*
 * Keeps the snapshots of all documents in one deque, newest first, with the full text only in each
 * document's newest. push cuts the previous newest down to the part that differs from its
 * successor, and pop rebuilds that text from the one it takes off. Entries must therefore leave
 * from the old end, through pop, or a whole document at a time.
 */
#include "UndoHistory.h"

#include "textcontrol/TextDifference.h"

#include <algorithm>

// With older "cat" and newer "cart" the shared start is "ca" and the shared end "t", so the entry
// keeps an empty text, prefix 2 and suffix 1.
void SnapshotStack::keep_difference(Held& held, const QString& newer) {
    const QString& older = held.text;
    const qsizetype prefix = TextDifference::commonStart(older, newer);
    // The limit keeps the two shared parts from overlapping: for "aa" and "aaa" the start takes 2,
    // which leaves 0 for the end.
    const qsizetype suffix =
        TextDifference::commonEnd(older, newer, std::min(older.size(), newer.size()) - prefix);
    held.text = older.mid(prefix, older.size() - prefix - suffix);
    held.prefix = prefix;
    held.suffix = suffix;
}

std::deque<SnapshotStack::Held>::iterator SnapshotStack::newest(std::deque<Held>::iterator from,
                                                                const Child* document) {
    return std::find_if(from, held_.end(),
                        [document](const Held& h) { return h.document == document; });
}

int SnapshotStack::count(const Child* document) const {
    return static_cast<int>(std::count_if(held_.cbegin(), held_.cend(), [document](const Held& h) {
        return h.document == document;
    }));
}

void SnapshotStack::push(undo_entry entry) {
    if (const auto previous = newest(held_.begin(), entry.document); previous != held_.end()) {
        keep_difference(*previous, entry.text);
    }
    held_.push_front(
        {entry.document, entry.selstart, entry.sellength, entry.state, std::move(entry.text)});
    // No snapshot is kept as a difference from an older one, so the oldest can go alone.
    while (count() > depth_) {
        held_.pop_back();
    }
}

void SnapshotStack::set_depth(int depth) {
    depth_ = depth;
    while (count() > depth_) {
        held_.pop_back();
    }
}

std::optional<undo_entry> SnapshotStack::pop(const Child* document) {
    const auto top = newest(held_.begin(), document);
    if (top == held_.end()) {
        return std::nullopt;
    }
    undo_entry entry{std::move(top->text), top->selstart, top->sellength, document, top->state};
    // Makes the document's next snapshot whole again before the newer text is handed out: from
    // "cart", "ca" + "" + "t" gives "cat". This has to precede the erase, which invalidates both
    // iterators.
    if (const auto next = newest(top + 1, document); next != held_.end()) {
        QString text;
        text.reserve(next->prefix + next->text.size() + next->suffix);
        text.append(QStringView(entry.text).left(next->prefix));
        text.append(next->text);
        text.append(QStringView(entry.text).right(next->suffix));
        next->text = std::move(text);
    }
    held_.erase(top);
    return entry;
}

void SnapshotStack::drop(const Child* document) {
    // Differences are only taken within one document, so removing all of its entries leaves the
    // others readable.
    std::erase_if(held_, [document](const Held& h) { return h.document == document; });
}

void SnapshotStack::clear() {
    held_.clear();
}

qsizetype SnapshotStack::heldChars() const {
    qsizetype n = 0;
    for (const Held& h : held_) {
        n += h.text.size();
    }
    return n;
}
