#pragma once

#include "checks/PageFacts.h"

#include <QByteArrayView>
#include <vector>

// Turns byte offsets in a UTF-8 text into lines and columns. Offsets asked for in the order of
// the text are counted on from the last one, a word of ASCII at a time; one before the last is
// found from the starts of the lines, which are noted (once) only then.
class LinePlaces {
public:
    explicit LinePlaces(QByteArrayView utf8);
    TextPlace at(qsizetype offset) const;

private:
    TextPlace from(qsizetype offset, qsizetype start, TextPlace place) const;

    QByteArrayView text_;
    mutable std::vector<qsizetype> starts_;
    // The last place asked for.
    mutable qsizetype lastOffset_ = 0;
    mutable TextPlace last_{1, 1};
};
