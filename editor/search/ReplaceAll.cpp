/*
 * Finds matches in a private copy of the text, in time slices, and then describes the replacements
 * as edits or as a whole new text. Call find_more() until it returns true, or stop early: edit()
 * and replaced() work with the matches found so far. Positions in matches_ refer to the old text
 * throughout.
 */
#include "ReplaceAll.h"

#include <algorithm>

// Members are initialised in the order of their declaration, so text_ must be declared before pos_
// and to_, and pos_ before before_.
ReplaceAll::ReplaceAll(QString text, TextFind find, QString with, qsizetype from, qsizetype to,
                       QChar lineBreak)
    : text_(std::move(text)), find_(std::move(find)), with_(std::move(with)),
      pos_(std::clamp<qsizetype>(from, 0, text_.size())),
      to_(std::clamp<qsizetype>(to, 0, text_.size())),
      before_(pos_ > 0 ? text_[pos_ - 1] : QChar()), lineBreak_(lineBreak) {}

bool ReplaceAll::find_more(const QDeadlineTimer& deadline) {
    const qsizetype n = find_.what().size();
    while (!done_) {
        const qsizetype at = find_.in(text_, pos_, to_, before_);
        if (at < 0) {
            done_ = true;
            break;
        }
        const QChar beforeMatch = at == pos_ ? before_ : text_[at - 1];
        // The next search is given the character that will stand before pos_ after replacing.
        // Deleting "X" from "aXX" gives "a" for the second match, not the deleted "X".
        before_ = with_.isEmpty() ? beforeMatch : with_.back();
        matches_.push_back(at);
        pos_ = at + n;
        // Tested after a match is stored, so even an expired deadline lets each call advance by
        // one match.
        if (deadline.hasExpired()) {
            break;
        }
    }
    return done_;
}

namespace {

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
        e.caret = pos_;
        return e;
    }
    const qsizetype n = find_.what().size();
    const QStringView text(text_);
    const auto withBreaks = static_cast<std::size_t>(with_.count(lineBreak_));
    Piece* piece = nullptr;
    // Starting at the first match makes the first gap empty; text before it belongs to no piece.
    qsizetype copied = matches_.front();
    for (const qsizetype at : matches_) {
        const QStringView gap = text.sliced(copied, at - copied);
        noteBreaks(gap, copied, lineBreak_, e.breakSources);
        // Matches with no line break between them share a piece. Replacing "1" by "22" in "a1b1"
        // gives one piece from 1 to 4 with the text "22b22".
        if (piece && !gap.contains(lineBreak_)) {
            piece->text += gap;
        } else {
            e.pieces.push_back({at, at, QString()});
            // Taken again after each push_back, which may move the pieces in memory.
            piece = &e.pieces.back();
        }
        piece->text += with_;
        // Each break that the replacement brings in is traced to its match's position; breaks in
        // the gaps keep their own.
        e.breakSources.insert(e.breakSources.end(), withBreaks, at);
        piece->end = at + n;
        copied = at + n;
    }
    // The end of the last match, shifted by growth() once for each match, is its place in the new
    // text.
    e.caret = matches_.back() + n + count() * growth();
    return e;
}

QString ReplaceAll::replaced() const {
    const Edit e = edit();
    QString out;
    out.reserve(text_.size() + count() * growth());
    // Old text is copied up to each piece and the piece's own text follows; without pieces the
    // whole old text comes out.
    qsizetype copied = 0;
    for (const Piece& piece : e.pieces) {
        out += QStringView(text_).sliced(copied, piece.start - copied);
        out += piece.text;
        copied = piece.end;
    }
    out += QStringView(text_).sliced(copied);
    return out;
}
