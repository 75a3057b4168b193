/*
 * Finds the first occurrence of a fixed text within a range, optionally only as a whole word. Both
 * public forms share one search and differ only in whether the caller supplies the character
 * before the range.
 */
#include "TextFind.h"

#include <algorithm>

TextFind::TextFind(QString what, int options)
    : what_(std::move(what)),
      cs_((options & MatchCase) != 0 ? Qt::CaseSensitive : Qt::CaseInsensitive),
      wholeWord_((options & WholeWord) != 0) {}

qsizetype TextFind::in(QStringView text, qsizetype from, qsizetype to) const {
    return search(text, from, to, nullptr);
}

qsizetype TextFind::in(QStringView text, qsizetype from, qsizetype to, QChar before) const {
    return search(text, from, to, &before);
}

qsizetype TextFind::search(QStringView text, qsizetype from, qsizetype to,
                           const QChar* before) const {
    const qsizetype n = what_.size();
    to = std::clamp<qsizetype>(to, 0, text.size());
    from = std::max<qsizetype>(from, 0);
    if (n == 0 || from + n > to) {
        return -1;
    }
    // Searching a view that ends at `to` keeps every match inside the range.
    const QStringView range = text.first(to);
    // Stepping on by one, not by the match's length, also tries overlapping matches after a
    // rejected one.
    for (qsizetype at = range.indexOf(what_, from, cs_); at >= 0;
         at = range.indexOf(what_, at + 1, cs_)) {
        if (!wholeWord_) {
            return at;
        }
        // The caller's character counts only for a match right at the start; the right neighbour
        // may lie beyond the range's end.
        const QChar left = at == from && before ? *before : at > 0 ? text[at - 1] : QChar();
        const qsizetype end = at + n;
        const QChar right = end < text.size() ? text[end] : QChar();
        if (!isWordChar(left) && !isWordChar(right)) {
            return at;
        }
    }
    return -1;
}
