#pragma once

#include "SelFormat.h"

#include <QString>
#include <vector>

// A stretch of the document read once, with its text and the formatting of every position, so
// that a walk over it character by character needs neither the control nor a cursor. Positions
// are the document's; a line break is one character, a line feed. The end of the document reads
// as an empty character like a line break, with the formatting of the character before it.
class FormattedRange {
public:
    struct Run {
        // Document position just after the run.
        qsizetype end;
        SelFormat format;
    };

    FormattedRange() = default;
    FormattedRange(qsizetype start, QString text, qsizetype documentLength, std::vector<Run> runs);

    qsizetype start() const { return start_; }
    // Just after the last position read.
    qsizetype stop() const { return start_ + text_.size(); }
    qsizetype documentLength() const { return documentLength_; }
    // The character at pos; a null character beyond the document's end or outside the range.
    QChar at(qsizetype pos) const;
    // Whether pos holds a line break or lies beyond the document's end: what the control
    // reports as an empty one-character selection.
    bool empty(qsizetype pos) const;
    // The run that holds pos; positions outside the range take the nearest run. Walks that go
    // forward find it at once.
    std::size_t runAt(qsizetype pos) const;
    const SelFormat& format(std::size_t run) const { return runs_[run].format; }
    const SelFormat& formatAt(qsizetype pos) const { return format(runAt(pos)); }
    // The position just after the run.
    qsizetype runEnd(std::size_t run) const { return runs_[run].end; }
    // The text from..to (document positions, clipped to the range).
    QStringView text(qsizetype from, qsizetype to) const;

private:
    qsizetype start_ = 0;
    QString text_;
    qsizetype documentLength_ = 0;
    std::vector<Run> runs_{Run{0, {}}};
    mutable std::size_t hint_ = 0;
};
