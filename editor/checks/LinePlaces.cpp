#include "LinePlaces.h"

#include <algorithm>

LinePlaces::LinePlaces(QByteArrayView utf8) : text_(utf8) {
    starts_.push_back(0);
    const char* data = utf8.data();
    const qsizetype size = utf8.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n') {
            starts_.push_back(i + 1);
        } else if (c == '\r' && (i + 1 >= size || data[i + 1] != '\n')) {
            starts_.push_back(i + 1);
        }
    }
}

TextPlace LinePlaces::at(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    const auto line = std::upper_bound(starts_.cbegin(), starts_.cend(), offset) - 1;
    const int number = static_cast<int>(line - starts_.cbegin()) + 1;
    qsizetype from = *line;
    int column = 1;
    if (number == last_.line && offset >= lastOffset_) {
        from = lastOffset_;
        column = last_.column;
    }
    for (qsizetype i = from; i < offset; ++i) {
        const auto b = static_cast<unsigned char>(text_[i]);
        // A character's first byte counts; one of four bytes is a pair of UTF-16 units.
        if ((b & 0xC0) != 0x80) {
            column += b >= 0xF0 ? 2 : 1;
        }
    }
    lastOffset_ = offset;
    last_ = {number, column};
    return last_;
}
