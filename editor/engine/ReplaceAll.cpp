#include "ReplaceAll.h"

#include <algorithm>
#include <utility>

ReplaceAll::ReplaceAll(QString text, TextFind find, QString with, qsizetype from, qsizetype to,
                       QChar lineBreak)
    : text_(std::move(text)), find_(std::move(find)), with_(std::move(with)),
      pos_(std::clamp<qsizetype>(from, 0, text_.size())),
      to_(std::clamp<qsizetype>(to, 0, text_.size())),
      before_(pos_ > 0 ? text_.at(pos_ - 1) : QChar()), lineBreak_(lineBreak) {}

bool ReplaceAll::find_more(const QDeadlineTimer& deadline) {
    const qsizetype n = find_.what().size();
    constexpr int kClockEvery = 64;
    int found = 0;
    while (!done_) {
        const qsizetype at = find_.in(text_, pos_, to_, before_);
        if (at < 0) {
            done_ = true;
            break;
        }
        // Read-only access: the text is shared with the caller, and writable access would copy
        // it.
        const QChar beforeMatch = at == pos_ ? before_ : text_.at(at - 1);
        before_ = with_.isEmpty() ? beforeMatch : std::as_const(with_).back();
        matches_.push_back(at);
        pos_ = at + n;
        // Reading the clock costs about as much as finding a match nearby: it is read after the
        // first match of each call and then after every so many.
        if (found++ % kClockEvery == 0 && deadline.hasExpired()) {
            break;
        }
    }
    return done_;
}

namespace {

// How far a piece reaches out from its matches to the ends of their line. The document keeps its
// text in stored runs that start and end with the lines: a piece that takes whole lines leaves
// the runs unsplit, which costs less than copying this much more text.
constexpr qsizetype kReach = 1024;

void noteBreaks(QStringView part, qsizetype offset, QChar lineBreak,
                std::vector<qsizetype>& sources) {
    for (qsizetype at = part.indexOf(lineBreak); at >= 0; at = part.indexOf(lineBreak, at + 1)) {
        sources.push_back(offset + at);
    }
}

} // namespace

ReplaceAll::Edit ReplaceAll::edit() const {
    Edit e;
    if (matches_.empty()) {
        e.caret = caret();
        return e;
    }
    const qsizetype n = find_.what().size();
    const QStringView text(text_);
    const auto withBreaks = static_cast<std::size_t>(with_.count(lineBreak_));
    // Where the line of `at` begins, or `at` when that is beyond reach.
    const auto lineStart = [&](qsizetype at) {
        const qsizetype from = std::max<qsizetype>(0, at - kReach);
        const qsizetype br = text.sliced(from, at - from).lastIndexOf(lineBreak_);
        return br >= 0 ? from + br + 1 : (from == 0 ? 0 : at);
    };
    // Where the line of `at` ends, or `at` when that is beyond reach.
    const auto lineEnd = [&](qsizetype at) {
        const qsizetype to = std::min(text.size(), at + kReach);
        const qsizetype br = text.sliced(at, to - at).indexOf(lineBreak_);
        return br >= 0 ? at + br : (to == text.size() ? to : at);
    };
    // First the pieces' bounds (the matches of one line share a piece), then their texts, each
    // written into a string of its own size.
    qsizetype copied = matches_.front();
    for (const qsizetype at : matches_) {
        const QStringView gap = text.sliced(copied, at - copied);
        noteBreaks(gap, copied, lineBreak_, e.breakSources);
        if (e.pieces.empty() || gap.contains(lineBreak_)) {
            if (!e.pieces.empty()) {
                e.pieces.back().end = lineEnd(e.pieces.back().end);
            }
            e.pieces.push_back({lineStart(at), at, {}});
        }
        e.breakSources.insert(e.breakSources.end(), withBreaks, at);
        e.pieces.back().end = at + n;
        copied = at + n;
    }
    e.pieces.back().end = lineEnd(e.pieces.back().end);
    e.texts.reserve(e.pieces.back().end - e.pieces.front().start + count() * growth());
    std::vector<qsizetype> sizes;
    sizes.reserve(e.pieces.size());
    auto match = matches_.cbegin();
    for (const Piece& piece : e.pieces) {
        const qsizetype before = e.texts.size();
        qsizetype from = piece.start;
        for (; match != matches_.cend() && *match < piece.end; ++match) {
            e.texts += text.sliced(from, *match - from);
            e.texts += with_;
            from = *match + n;
        }
        e.texts += text.sliced(from, piece.end - from);
        sizes.push_back(e.texts.size() - before);
    }
    // The views are taken once the string has all its text and stays where it is.
    const QStringView texts(e.texts);
    qsizetype at = 0;
    for (std::size_t i = 0; i < e.pieces.size(); ++i) {
        e.pieces[i].text = texts.sliced(at, sizes[i]);
        at += sizes[i];
    }
    e.caret = caret();
    return e;
}

std::vector<TextPiece> ReplaceAll::matches() const {
    std::vector<TextPiece> pieces;
    pieces.reserve(matches_.size());
    const qsizetype n = find_.what().size();
    for (const qsizetype at : matches_) {
        pieces.push_back({at, at + n, with_});
    }
    return pieces;
}

qsizetype ReplaceAll::caret() const {
    return matches_.empty() ? pos_ : matches_.back() + find_.what().size() + count() * growth();
}

QString ReplaceAll::replaced() const {
    const Edit e = edit();
    QString out;
    out.reserve(text_.size() + count() * growth());
    qsizetype copied = 0;
    for (const Piece& piece : e.pieces) {
        out += QStringView(text_).sliced(copied, piece.start - copied);
        out += piece.text;
        copied = piece.end;
    }
    out += QStringView(text_).sliced(copied);
    return out;
}
