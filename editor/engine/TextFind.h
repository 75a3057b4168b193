#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// How the text control finds a text: with or without regard to case, anywhere or only as a
// whole word (no letter or digit right before or after it). It works on any text, so that a run
// over a copy of the document finds exactly what the control would.
class TextFind {
public:
    // The control's find flags, as the program passes them.
    enum Option { WholeWord = 2, MatchCase = 4 };

    TextFind(QString what, int options);

    // The first match that begins at or after `from` and ends at or before `to`, or -1. An empty
    // text is never found.
    qsizetype in(QStringView text, qsizetype from, qsizetype to) const;
    // The same, judging a whole word's left edge at `from` against `before` instead of the
    // character that precedes `from` in `text` (a null character stands for the text's start).
    qsizetype in(QStringView text, qsizetype from, qsizetype to, QChar before) const;

    const QString& what() const { return what_; }
    bool matchCase() const { return cs_ == Qt::CaseSensitive; }

    // Whether a character is part of a word for the whole-word option.
    static bool isWordChar(QChar ch) { return ch.isLetterOrNumber(); }

private:
    // The first match from `from` on, wherever its neighbours are.
    qsizetype next(QStringView range, qsizetype from) const;
    qsizetype search(QStringView text, qsizetype from, qsizetype to, const QChar* before) const;

    QString what_;
    Qt::CaseSensitivity cs_;
    bool wholeWord_;
    // The character of the text looked for first, and what stands for it in a match.
    qsizetype anchor_ = -1;
    std::vector<char16_t> anchors_;
};
