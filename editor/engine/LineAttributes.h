#pragma once

#include <QStringView>
#include <QtCore/private/qunicodetools_p.h>
#include <vector>

// The break and white space attributes of a long line's characters, carried over an edit: those
// far from the edit are the ones the line had before it, moved by the edit's length, and only the
// text around the edit is read again, from a pair of ASCII letters before it to one after it
// (where every rule starts afresh). Working them out for the whole line is the costly part of
// laying out a line of a million characters again after a key. Where no such pair lies near the
// edit (a run of '<', of digits), the text is read again between two visible ASCII characters
// as far from it as pairs of letters are looked for: only where a line may break can differ
// there, by the rules that look further back, never which characters make one. Without either
// nothing is carried. They are carried where they lie, in the layout's own memory, which a line
// of ten million characters makes worth it: copies of them in and out cost a key more than the
// text read again.
class LineAttributes {
public:
    // How far from an edit the text may be read again.
    static constexpr qsizetype kReach = 4096;
    // Runs longer than this that a line may break nowhere inside are made breakable anywhere.
    static constexpr qsizetype kLongRun = 512;

    // What a text layout asks for.
    static constexpr QUnicodeTools::CharAttributeOptions kOptions{
        QUnicodeTools::GraphemeBreaks, QUnicodeTools::LineBreaks, QUnicodeTools::WhiteSpaces,
        QUnicodeTools::HangulLineBreakTailoring};

    // Turns `attributes`, those of the text before the edit (text.size() - added + removed + 1
    // of them) in room for text.size() + 1, into those of `text`, which is that text with
    // `removed` characters at `at` replaced by `added`, and whose scripts are `scripts`. False
    // when no pair of letters is near the edit; `attributes` are then unchanged.
    static bool carry(QStringView text, const std::vector<QUnicodeTools::ScriptItem>& scripts,
                      qsizetype at, qsizetype removed, qsizetype added,
                      QCharAttributes* attributes);

    // Lets a line break before any character of a run of more than kLongRun characters with no
    // break in it (a word of letters, a run of '<', a picture written as base64), as a wrap
    // breaks such a run anyway, at the width. Wrapping at words, the text layout reads a run to
    // its end before it falls back to breaking it anywhere, for each wrapped line it makes of
    // the run: a line of a million letters took minutes. The runs looked at are those reaching
    // into from..to of the `length` characters' attributes.
    static void breakLongRuns(QCharAttributes* attributes, qsizetype length, qsizetype from,
                              qsizetype to);
};
