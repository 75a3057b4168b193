#include "TextDifference.h"

#include <algorithm>
#include <cstring>

namespace {

// How many characters must agree after a difference for the texts to count as in step again: a
// few letters that happen to agree inside a changed stretch do not.
constexpr qsizetype kAgree = 8;
// How far into each text the place where they agree again is looked for.
constexpr qsizetype kWindow = 256;

// Texts are compared in big blocks first, then in small ones within the first block that
// differs, then character by character.
constexpr qsizetype kBigBlock = 2048;
constexpr qsizetype kSmallBlock = 64;

bool sameBlock(const QChar* a, const QChar* b, qsizetype n) {
    return std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(QChar)) == 0;
}

// How many characters the n before a and before b share.
qsizetype sharedBefore(const QChar* a, const QChar* b, qsizetype n) {
    qsizetype i = 0;
    for (const qsizetype block : {kBigBlock, kSmallBlock}) {
        while (i + block <= n && sameBlock(a - i - block, b - i - block, block)) {
            i += block;
        }
    }
    while (i < n && a[-i - 1] == b[-i - 1]) {
        ++i;
    }
    return i;
}

// How many characters the n from a and from b share.
qsizetype sharedFrom(const QChar* a, const QChar* b, qsizetype n) {
    qsizetype i = 0;
    for (const qsizetype block : {kBigBlock, kSmallBlock}) {
        while (i + block <= n && sameBlock(a + i, b + i, block)) {
            i += block;
        }
    }
    while (i < n && a[i] == b[i]) {
        ++i;
    }
    return i;
}

class Walk {
public:
    Walk(QStringView older, QStringView newer) : a_(older), b_(newer) {}

    std::vector<TextDifference::Range> ranges() {
        std::vector<TextDifference::Range> out;
        const qsizetype na = a_.size(), nb = b_.size();
        const qsizetype start = TextDifference::commonStart(a_, b_);
        const qsizetype end = TextDifference::commonEnd(a_, b_, std::min(na, nb) - start);
        ea_ = na - end;
        eb_ = nb - end;
        // Looking for the places where the texts agree again may cost a few passes over the
        // differing stretch, no more.
        budget_ = 4 * (ea_ - start + eb_ - start) + kWindow * kWindow;
        qsizetype i = start, j = start;
        while (i < ea_ || j < eb_) {
            qsizetype x = ea_, y = eb_;
            if (!inStep(i, j, x, y)) {
                out.push_back({i, ea_, j, eb_});
                break;
            }
            out.push_back({i, x, j, y});
            const qsizetype same =
                sharedFrom(a_.data() + x, b_.data() + y, std::min(ea_ - x, eb_ - y));
            i = x + same;
            j = y + same;
        }
        return out;
    }

private:
    // Finds the nearest x, y (fewest characters passed over in both) from a difference at i, j
    // on which the texts agree again.
    bool inStep(qsizetype i, qsizetype j, qsizetype& x, qsizetype& y) {
        for (qsizetype d = 1; d <= 2 * kWindow; ++d) {
            const qsizetype lowest = std::max<qsizetype>(0, d - std::min(kWindow, eb_ - j));
            const qsizetype highest = std::min({d, kWindow, ea_ - i});
            for (qsizetype da = lowest; da <= highest; ++da) {
                if (agree(i + da, j + d - da)) {
                    x = i + da;
                    y = j + d - da;
                    return true;
                }
            }
            budget_ -= highest - lowest + 1;
            if (budget_ < 0 || (highest < lowest && d > (ea_ - i) + (eb_ - j))) {
                return false;
            }
        }
        return false;
    }

    bool agree(qsizetype x, qsizetype y) const {
        // Most places are passed over on their first character.
        if (x < ea_ && y < eb_ && a_[x] != b_[y]) {
            return false;
        }
        if (x == ea_ && y == eb_) {
            return true;
        }
        const qsizetype leftA = a_.size() - x, leftB = b_.size() - y;
        const qsizetype n = std::min({kAgree, leftA, leftB});
        if (n < kAgree && leftA != leftB) {
            return false;
        }
        return n > 0 && std::memcmp(a_.data() + x, b_.data() + y, n * sizeof(QChar)) == 0;
    }

    QStringView a_;
    QStringView b_;
    qsizetype ea_ = 0;
    qsizetype eb_ = 0;
    qsizetype budget_ = 0;
};

bool breakCut(QStringView text, qsizetype at) {
    return at > 0 && at < text.size() && text[at - 1] == u'\r' && text[at] == u'\n';
}

} // namespace

qsizetype TextDifference::commonStart(QStringView a, QStringView b) {
    return sharedFrom(a.data(), b.data(), std::min(a.size(), b.size()));
}

qsizetype TextDifference::commonEnd(QStringView a, QStringView b, qsizetype most) {
    return sharedBefore(a.data() + a.size(), b.data() + b.size(),
                        std::min({most, a.size(), b.size()}));
}

std::vector<TextDifference::Range> TextDifference::between(QStringView older, QStringView newer) {
    // Ranges that touch become one, so that equal text stands between any two.
    std::vector<Range> found;
    for (const Range& r : Walk(older, newer).ranges()) {
        if (!found.empty() && found.back().to == r.from) {
            found.back().to = r.to;
            found.back().newTo = r.newTo;
        } else {
            found.push_back(r);
        }
    }
    // A range that begins or ends between a carriage return and its line feed (in either text)
    // takes the whole break. The character before a range and the one after it are common to
    // both texts, so both sides widen alike; ranges that come to meet become one.
    std::vector<Range> out;
    out.reserve(found.size());
    for (Range r : found) {
        if (breakCut(older, r.from) || breakCut(newer, r.newFrom)) {
            --r.from;
            --r.newFrom;
        }
        if (breakCut(older, r.to) || breakCut(newer, r.newTo)) {
            ++r.to;
            ++r.newTo;
        }
        if (!out.empty() && out.back().to >= r.from) {
            out.back().to = r.to;
            out.back().newTo = r.newTo;
        } else {
            out.push_back(r);
        }
    }
    return out;
}
