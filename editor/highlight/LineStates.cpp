#include "LineStates.h"

#include <algorithm>

void LineStates::learn(std::uint32_t end) {
    const auto size = static_cast<int>(ends_.size());
    if (valid_ == size) {
        ends_.push_back(end);
        ++valid_;
        return;
    }
    auto& old = ends_[static_cast<std::size_t>(valid_)];
    if (valid_ >= checkFrom_ && old == end) {
        valid_ = size;
    } else {
        old = end;
        ++valid_;
    }
    if (valid_ == size) {
        checkFrom_ = 0;
    }
}

void LineStates::edited(int first, int last, int lineDelta) {
    const auto size = static_cast<int>(ends_.size());
    if (first >= size) {
        return;
    }
    const int oldLast = last - lineDelta;
    if (oldLast >= size - 1) {
        // Nothing known lies after the edit.
        ends_.resize(static_cast<std::size_t>(first));
        if (valid_ >= first) {
            valid_ = first;
            checkFrom_ = 0;
        }
        return;
    }
    // A position before the edit, in the lines as they now are.
    const auto now = [&](int line) { return line > oldLast ? line + lineDelta : last; };
    int check = last;
    if (valid_ < size) {
        check = std::max(check, now(checkFrom_));
        // The old states after the known ones were found before the known ones: they follow on
        // from each other only from there.
        if (first < valid_) {
            check = std::max(check, now(valid_));
        }
    }
    // The old state of the edit's last line stays, now at `last`: the new state of that line is
    // compared with it.
    const auto at = ends_.begin() + first;
    if (lineDelta > 0) {
        ends_.insert(at, static_cast<std::size_t>(lineDelta), 0u);
    } else if (lineDelta < 0) {
        ends_.erase(at, at - lineDelta);
    }
    valid_ = std::min(valid_, first);
    checkFrom_ = check;
}

void LineStates::clear() {
    ends_.clear();
    valid_ = 0;
    checkFrom_ = 0;
}
