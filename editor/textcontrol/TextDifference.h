#pragma once

#include <QStringView>
#include <vector>

// Where one text differs from another, found in one pass over both: the common start and end are
// passed over first, and within the rest each difference ends where the texts agree again for a
// stretch, looked for within a bounded distance. Where they do not come back into step (or
// finding the places would cost more than a few passes over the text), the rest is one range.
// So a few changes in a big text give a few small ranges, and many small changes spread over it
// (a replacement made all through it) give one range each.
//
// A carriage return and the line feed after it are kept in one range: a line break is never cut
// in two.
class TextDifference {
public:
    // Replaces older[from, to) by newer[newFrom, newTo). Ranges rise and have equal text between
    // them.
    struct Range {
        qsizetype from = 0;
        qsizetype to = 0;
        qsizetype newFrom = 0;
        qsizetype newTo = 0;
    };

    static std::vector<Range> between(QStringView older, QStringView newer);

    // How many characters a and b share at their start, and at their end (of the last `most`
    // characters at most): compared a block at a time.
    static qsizetype commonStart(QStringView a, QStringView b);
    static qsizetype commonEnd(QStringView a, QStringView b, qsizetype most);
};
