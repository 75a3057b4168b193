#include "TextFind.h"

#include <algorithm>
#include <cctype>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How common a character is in a web page, roughly: the search looks for the rarest character
// of the text first and checks the whole text only where that one stands.
int commonness(char16_t ch) {
    static constexpr char kLetters[] = "etaoinsrhldcumfpgwybvkxjqz";
    if (ch == u' ' || ch == u'<' || ch == u'>' || ch == u'"' || ch == u'=' || ch == u'/') {
        return 100;
    }
    if (ch < 128 && std::isalpha(static_cast<unsigned char>(ch)) != 0) {
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return 90 - static_cast<int>(std::char_traits<char>::find(kLetters, 26, lower) - kLetters);
    }
    if (ch < 128) {
        return 40;
    }
    return 10;
}

// The first position from i to end holding a or b.
qsizetype findEither(const char16_t* s, qsizetype i, qsizetype end, char16_t a, char16_t b) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi16(static_cast<short>(a));
    const __m128i vb = _mm_set1_epi16(static_cast<short>(b));
    for (; i + 8 <= end; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, va), _mm_cmpeq_epi16(v, vb)));
        if (mask != 0) {
            return i + __builtin_ctz(static_cast<unsigned>(mask)) / 2;
        }
    }
#endif
    for (; i < end; ++i) {
        if (s[i] == a || s[i] == b) {
            return i;
        }
    }
    return -1;
}

} // namespace

TextFind::TextFind(QString what, int options)
    : what_(std::move(what)),
      cs_((options & MatchCase) != 0 ? Qt::CaseSensitive : Qt::CaseInsensitive),
      wholeWord_((options & WholeWord) != 0) {
    // The anchor: the rarest character of the text that is not half of a surrogate pair.
    int best = 1000;
    for (qsizetype i = 0; i < what_.size(); ++i) {
        const QChar ch = what_[i];
        if (!ch.isSurrogate() && commonness(ch.unicode()) < best) {
            best = commonness(ch.unicode());
            anchor_ = i;
        }
    }
    if (anchor_ < 0) {
        return;
    }
    const char16_t a = what_[anchor_].unicode();
    if (cs_ == Qt::CaseSensitive) {
        anchors_.push_back(a);
        return;
    }
    // Every character that equals the anchor when case is ignored.
    const char32_t folded = QChar::toCaseFolded(char32_t(a));
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (!QChar::isSurrogate(u) && QChar::toCaseFolded(u) == folded) {
            anchors_.push_back(static_cast<char16_t>(u));
        }
    }
}

qsizetype TextFind::in(QStringView text, qsizetype from, qsizetype to) const {
    return search(text, from, to, nullptr);
}

qsizetype TextFind::in(QStringView text, qsizetype from, qsizetype to, QChar before) const {
    return search(text, from, to, &before);
}

qsizetype TextFind::next(QStringView range, qsizetype from) const {
    const qsizetype n = what_.size();
    if (anchor_ < 0) {
        return range.indexOf(what_, from, cs_);
    }
    const auto* s = reinterpret_cast<const char16_t*>(range.data());
    // Anchor positions run from the first possible start's to the last one's.
    const qsizetype end = range.size() - n + anchor_ + 1;
    for (qsizetype i = from + anchor_; i < end; ++i) {
        if (anchors_.size() == 1) {
            i = range.first(end).indexOf(QChar(anchors_[0]), i);
        } else if (anchors_.size() == 2) {
            i = findEither(s, i, end, anchors_[0], anchors_[1]);
        } else {
            while (i < end &&
                   std::find(anchors_.cbegin(), anchors_.cend(), s[i]) == anchors_.cend()) {
                ++i;
            }
        }
        if (i < 0 || i >= end) {
            return -1;
        }
        const qsizetype start = i - anchor_;
        if (range.sliced(start, n).compare(what_, cs_) == 0) {
            return start;
        }
    }
    return -1;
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
    for (qsizetype at = next(range, from); at >= 0; at = next(range, at + 1)) {
        if (!wholeWord_) {
            return at;
        }
        const QChar left = at == from && before ? *before : at > 0 ? text[at - 1] : QChar();
        const qsizetype end = at + n;
        const QChar right = end < text.size() ? text[end] : QChar();
        if (!isWordChar(left) && !isWordChar(right)) {
            return at;
        }
    }
    return -1;
}
