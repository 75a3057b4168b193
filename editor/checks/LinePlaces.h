#pragma once

#include "checks/PageFacts.h"

#include <QByteArrayView>
#include <vector>

// Turns byte offsets in a UTF-8 text into lines and columns, in any order, from one pass over
// the text that notes where each line starts.
class LinePlaces {
public:
    explicit LinePlaces(QByteArrayView utf8);
    TextPlace at(qsizetype offset) const;

private:
    QByteArrayView text_;
    std::vector<qsizetype> starts_;
    // The last place asked for: the next one on the same line, further on, is counted from
    // there, so that a page of one long line is not counted again for every reference.
    mutable qsizetype lastOffset_ = 0;
    mutable TextPlace last_{1, 1};
};
