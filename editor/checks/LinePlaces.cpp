#include "LinePlaces.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Whether a line ends at text[i]: a LF, or a CR that no LF follows.
bool lineEnd(const char* text, qsizetype i, qsizetype size) {
    return text[i] == '\n' || (text[i] == '\r' && (i + 1 >= size || text[i + 1] != '\n'));
}

} // namespace

LinePlaces::LinePlaces(QByteArrayView utf8) : text_(utf8) {}

// The place of `offset`, counted on from `place` at `start` on the same or an earlier line.
TextPlace LinePlaces::from(qsizetype offset, qsizetype start, TextPlace place) const {
    const char* data = text_.data();
    const qsizetype size = text_.size();
    qsizetype i = start;
    while (i < offset) {
        // Eight ASCII bytes with no line break among them are eight columns.
        if (offset - i >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + i, sizeof word);
            const std::uint64_t cr = word ^ 0x0D0D0D0D0D0D0D0DULL;
            const std::uint64_t lf = word ^ 0x0A0A0A0A0A0A0A0AULL;
            const auto zero = [](std::uint64_t w) {
                return (w - 0x0101010101010101ULL) & ~w & 0x8080808080808080ULL;
            };
            if (((word & 0x8080808080808080ULL) | zero(cr) | zero(lf)) == 0) {
                place.column += 8;
                i += 8;
                continue;
            }
        }
        const auto b = static_cast<unsigned char>(data[i]);
        if (lineEnd(data, i, size)) {
            ++place.line;
            place.column = 1;
        } else if ((b & 0xC0) != 0x80) {
            // A character's first byte counts; one of four bytes is a pair of UTF-16 units.
            place.column += b >= 0xF0 ? 2 : 1;
        }
        ++i;
    }
    return place;
}

TextPlace LinePlaces::at(qsizetype offset) const {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    if (offset >= lastOffset_) {
        last_ = from(offset, lastOffset_, last_);
        lastOffset_ = offset;
        return last_;
    }
    if (starts_.empty()) {
        starts_.push_back(0);
        const char* data = text_.data();
        for (qsizetype i = 0; i < text_.size(); ++i) {
            if (lineEnd(data, i, text_.size())) {
                starts_.push_back(i + 1);
            }
        }
    }
    const auto line = std::upper_bound(starts_.cbegin(), starts_.cend(), offset) - 1;
    last_ = from(offset, *line, {static_cast<int>(line - starts_.cbegin()) + 1, 1});
    lastOffset_ = offset;
    return last_;
}
