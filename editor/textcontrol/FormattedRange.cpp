/*
 * Answers questions about a stretch of text that was read beforehand, by document position.
 * Characters are found by their offset from start_, formats by searching the runs, which are
 * sorted by their end.
 */
#include "FormattedRange.h"

#include <algorithm>

FormattedRange::FormattedRange(qsizetype start, QString text, qsizetype documentLength,
                               std::vector<Run> runs)
    : start_(start), text_(std::move(text)), documentLength_(documentLength),
      runs_(std::move(runs)) {
    // At least one run must exist, since runAt has an index to return for any position.
    if (runs_.empty()) {
        runs_.push_back(Run{start_, {}});
    }
}

QChar FormattedRange::at(qsizetype pos) const {
    const qsizetype i = pos - start_;
    return i >= 0 && i < text_.size() ? text_.at(i) : QChar();
}

bool FormattedRange::empty(qsizetype pos) const {
    return pos >= documentLength_ || at(pos) == QLatin1Char('\n');
}

std::size_t FormattedRange::runAt(qsizetype pos) const {
    const auto holds = [&](std::size_t i) {
        return pos < runs_[i].end && (i == 0 || pos >= runs_[i - 1].end);
    };
    if (holds(hint_)) {
        return hint_;
    }
    if (hint_ + 1 < runs_.size() && holds(hint_ + 1)) {
        return ++hint_;
    }
    // Finds the first run that ends after pos: with ends 5 and 9, position 5 belongs to the second
    // run. Positions past the last end take the last run.
    const auto it = std::upper_bound(runs_.cbegin(), runs_.cend(), pos,
                                     [](qsizetype p, const Run& r) { return p < r.end; });
    hint_ = it == runs_.cend() ? runs_.size() - 1 : static_cast<std::size_t>(it - runs_.cbegin());
    return hint_;
}

QStringView FormattedRange::text(qsizetype from, qsizetype to) const {
    const qsizetype a = std::clamp<qsizetype>(from - start_, 0, text_.size());
    const qsizetype b = std::clamp<qsizetype>(to - start_, a, text_.size());
    return QStringView(text_).sliced(a, b - a);
}
