#pragma once

#include <QStringView>
#include <QtCore/private/qunicodetools_p.h>
#include <vector>

// The break and white space attributes of a long line's characters, carried over an edit: those
// far from the edit are the ones the line had before it, moved by the edit's length, and only the
// text around the edit is read again, from a pair of ASCII letters before it to one after it
// (where every rule starts afresh). Working them out for the whole line is the costly part of
// laying out a line of a million characters again after a key. Without such a pair near the
// edit nothing is carried.
class LineAttributes {
public:
    // What a text layout asks for.
    static constexpr QUnicodeTools::CharAttributeOptions kOptions{
        QUnicodeTools::GraphemeBreaks, QUnicodeTools::LineBreaks, QUnicodeTools::WhiteSpaces,
        QUnicodeTools::HangulLineBreakTailoring};

    // Keeps the attributes of a text of `length` characters (length + 1 of them).
    void keep(const QCharAttributes* attributes, qsizetype length);
    void forget() { kept_.clear(); }
    bool keptFor(qsizetype length) const {
        return !kept_.empty() && static_cast<qsizetype>(kept_.size()) == length + 1;
    }

    // Fills `out` (text.size() + 1 of them) with the attributes of `text`, the kept one with
    // `removed` characters at `at` replaced by `added`, whose scripts are `scripts`. False when
    // nothing is kept for it or no pair of letters is near the edit; `out` is then unchanged.
    bool carry(QStringView text, const std::vector<QUnicodeTools::ScriptItem>& scripts,
               qsizetype at, qsizetype removed, qsizetype added, QCharAttributes* out) const;

private:
    std::vector<QCharAttributes> kept_;
};
