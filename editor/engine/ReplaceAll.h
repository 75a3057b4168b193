#pragma once

#include "engine/TextFind.h"
#include "engine/TextPiece.h"

#include <QDeadlineTimer>
#include <QString>
#include <vector>

// Replace All, worked out on a copy of the text. It finds the matches that a search starting
// right after each inserted replacement would find (so "aaa" with "a" replaced by "b" gives
// "bbb", and a replacement holding the searched text cannot make it run on), and gives them back
// as one edit of a few pieces, so that a big document is changed once instead of once per match.
// The text may hold its line breaks as any one character (the control's own raw text holds
// paragraph separators); the searched and the replacing text use the same one.
//
// The matches are found in slices of time so that the caller can keep its window responsive and
// stop the run; a stopped run still describes the replacements found until then.
class ReplaceAll {
public:
    // Replaces every match of `find` that lies between `from` and `to` in `text` with `with`.
    ReplaceAll(QString text, TextFind find, QString with, qsizetype from, qsizetype to,
               QChar lineBreak = u'\n');

    // Looks for further matches until the range is done (true) or the deadline has passed.
    bool find_more(const QDeadlineTimer& deadline);
    bool done() const { return done_; }
    qsizetype count() const { return static_cast<qsizetype>(matches_.size()); }
    // Where the latest match begins in the text as it was; -1 before the first.
    qsizetype last_match() const { return matches_.empty() ? -1 : matches_.back(); }
    // By how much each replacement changes the text's length.
    qsizetype growth() const { return with_.size() - find_.what().size(); }

    // The replacements found so far as one edit: each piece replaces start..end of the text as
    // it was by its text. The matches of one line share a piece: a document changes fastest
    // when its lines stay where they are.
    using Piece = TextPiece;
    struct Edit {
        Edit() = default;
        // The pieces read their texts from the edit's own string: it moves, but is not copied.
        Edit(Edit&&) = default;
        Edit& operator=(Edit&&) = default;
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

        std::vector<Piece> pieces;
        // The pieces' texts, one after the other: one string instead of one per line.
        QString texts;
        // One entry per line break from the first piece's start to the last piece's end, in
        // the new text's order: the position in the old text whose line's break form that break
        // takes. A break that was already there keeps its own; a break that a replacement brings
        // in takes the form of the line the match began in.
        std::vector<qsizetype> breakSources;
        // Right after the last replacement, in the new text.
        qsizetype caret = 0;
    };
    Edit edit() const;
    // The replacements found so far, a piece for each match, reading the replacing text where
    // it is: nothing is copied, for a document that can take pieces inside its lines.
    std::vector<TextPiece> matches() const;
    // Right after the last replacement, in the new text.
    qsizetype caret() const;
    // The text with the replacements found so far made.
    QString replaced() const;

private:
    QString text_;
    TextFind find_;
    QString with_;
    qsizetype pos_;
    qsizetype to_;
    // The character that stands before pos_ once the replacements so far are made: a whole
    // word that begins right after a replacement is judged against the replacement's end.
    QChar before_;
    QChar lineBreak_;
    std::vector<qsizetype> matches_;
    bool done_ = false;
};
