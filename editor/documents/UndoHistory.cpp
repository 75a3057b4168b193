#include "UndoHistory.h"

#include <algorithm>

SnapshotStack::Difference SnapshotStack::difference(const undo_entry& older, const QString& newer) {
    const QChar* a = older.text.constData();
    const QChar* b = newer.constData();
    const qsizetype shorter = std::min(older.text.size(), newer.size());
    const qsizetype prefix = std::mismatch(a, a + shorter, b).first - a;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           a[older.text.size() - 1 - suffix] == b[newer.size() - 1 - suffix]) {
        ++suffix;
    }
    return {prefix, suffix, older.text.mid(prefix, older.text.size() - prefix - suffix),
            older.selstart, older.sellength};
}

void SnapshotStack::push(undo_entry entry) {
    if (whole_) {
        older_.push_front(difference(*whole_, entry.text));
        if (static_cast<int>(older_.size()) >= kLimit) {
            older_.pop_back();
        }
    }
    whole_ = std::move(entry);
}

std::optional<undo_entry> SnapshotStack::pop() {
    if (!whole_) {
        return std::nullopt;
    }
    undo_entry top = std::move(*whole_);
    whole_.reset();
    if (!older_.empty()) {
        const Difference& d = older_.front();
        QString text;
        text.reserve(d.prefix + d.middle.size() + d.suffix);
        text.append(QStringView(top.text).left(d.prefix));
        text.append(d.middle);
        text.append(QStringView(top.text).right(d.suffix));
        whole_ = undo_entry{std::move(text), d.selstart, d.sellength};
        older_.pop_front();
    }
    return top;
}

void SnapshotStack::clear() {
    whole_.reset();
    older_.clear();
}

qsizetype SnapshotStack::heldChars() const {
    qsizetype n = whole_ ? whole_->text.size() : 0;
    for (const Difference& d : older_) {
        n += d.middle.size();
    }
    return n;
}
