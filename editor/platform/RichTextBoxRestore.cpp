#include "DocumentSplice.h"
#include "RichTextBox.h"
#include "TextDifference.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// How far a piece reaches out from its differences to the ends of their line: the document's
// stored runs start and end with the lines, and a piece that takes whole lines leaves them
// unsplit.
constexpr qsizetype kReach = 1024;

bool isBreak(QChar ch) {
    return ch == u'\n' || ch == u'\r';
}

// The form of the line break that begins at `at` of a file's text.
RichTextBox::LineBreak formAt(QStringView text, qsizetype at) {
    if (text[at] == u'\n') {
        return RichTextBox::LineBreak::Lf;
    }
    return at + 1 < text.size() && text[at + 1] == u'\n' ? RichTextBox::LineBreak::CrLf
                                                         : RichTextBox::LineBreak::Cr;
}

qsizetype nextBreak(QStringView text, qsizetype from) {
    for (qsizetype at = from; at < text.size(); ++at) {
        if (isBreak(text[at])) {
            return at;
        }
    }
    return -1;
}

// Counts the carriage return + line feed pairs of a file's text up to positions asked for in
// rising order, which turns a position in the file's text into one in the control's text (where
// each pair is one character). Eight characters are looked at at once.
class PairCount {
public:
    explicit PairCount(QStringView text)
        : s_(reinterpret_cast<const char16_t*>(text.data())), n_(text.size()) {}
    qsizetype inControl(qsizetype at) {
        qsizetype i = counted_;
#if defined(__SSE2__)
        // Each of the eight lanes counts down by one for each pair it sees, a few thousand blocks
        // at a time (a lane holds 16 bits).
        const __m128i cr = _mm_set1_epi16(u'\r');
        const __m128i lf = _mm_set1_epi16(u'\n');
        while (i + 9 <= at) {
            __m128i lanes = _mm_setzero_si128();
            for (int blocks = 0; blocks < 4096 && i + 9 <= at; ++blocks, i += 8) {
                const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_ + i));
                const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_ + i + 1));
                lanes = _mm_add_epi16(
                    lanes, _mm_and_si128(_mm_cmpeq_epi16(here, cr), _mm_cmpeq_epi16(next, lf)));
            }
            alignas(16) std::int16_t counts[8];
            _mm_store_si128(reinterpret_cast<__m128i*>(counts), lanes);
            for (const std::int16_t c : counts) {
                pairs_ -= c;
            }
        }
#endif
        // A pair that begins before `at` ends before it too: no range cuts a pair in two.
        for (; i < at; ++i) {
            pairs_ += s_[i] == u'\r' && i + 1 < n_ && s_[i + 1] == u'\n' ? 1 : 0;
        }
        counted_ = i;
        return at - pairs_;
    }

private:
    const char16_t* s_;
    qsizetype n_;
    qsizetype counted_ = 0;
    qsizetype pairs_ = 0;
};

// One piece of the edit: whole lines where they are within reach, in both texts' terms.
struct Piece {
    TextDifference::Range file;
    qsizetype from = 0;
    qsizetype to = 0;
};

} // namespace

void RichTextBox::restoreFileText(const QString& text, const QString& current) {
    // The text comes back as setFileText would set it: the usual form is that of its first
    // break. Only where that is the control's usual form already, and its text holds no
    // formatting of its own (which setting the text drops), is the difference all there is to
    // change.
    const qsizetype firstBreak = nextBreak(text, 0);
    const LineBreak usual = firstBreak < 0 ? LineBreak::Lf : formAt(text, firstBreak);
    QTextDocument* doc = document();
    const int plain = usual == usual_ ? DocumentSplice::plainFormat(*doc) : -1;
    if (plain < 0) {
        setText(QString());
        setFileText(text);
        return;
    }
    const QStringView older(current), newer(text);
    const std::vector<TextDifference::Range> ranges = TextDifference::between(older, newer);
    if (ranges.empty()) {
        emit textChanged();
    } else {
        replaceDifferences(older, newer, ranges, plain);
    }
    // The caret and the view go back to the start, where setting a text leaves them.
    QTextCursor start = textCursor();
    start.setPosition(0);
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void RichTextBox::replaceDifferences(QStringView older, QStringView newer,
                                     const std::vector<TextDifference::Range>& ranges,
                                     int plainFormat) {
    QTextDocument* doc = document();
    // The differences of one line make one piece, from the line's start to its end.
    std::vector<Piece> pieces;
    for (const TextDifference::Range& r : ranges) {
        if (!pieces.empty()) {
            TextDifference::Range& last = pieces.back().file;
            if (nextBreak(older.sliced(0, r.from), last.to) < 0) {
                last.to = r.to;
                last.newTo = r.newTo;
                continue;
            }
        }
        pieces.push_back({r, 0, 0});
    }
    PairCount pairs(older);
    for (Piece& p : pieces) {
        TextDifference::Range& r = p.file;
        qsizetype back = 0;
        while (back < kReach && r.from - back > 0 && !isBreak(older[r.from - back - 1])) {
            ++back;
        }
        if (back < kReach) {
            r.from -= back;
            r.newFrom -= back;
        }
        qsizetype on = 0;
        while (on < kReach && r.to + on < older.size() && !isBreak(older[r.to + on])) {
            ++on;
        }
        if (on < kReach) {
            r.to += on;
            r.newTo += on;
        }
        p.from = pairs.inControl(r.from);
        p.to = pairs.inControl(r.to);
    }

    // The break forms of the lines each piece makes: those of the breaks it brings, then that
    // of the break after it, which was there before and is there again. The forms of piece i
    // end at formsEnd[i].
    std::vector<LineBreak> forms;
    std::vector<std::size_t> formsEnd;
    formsEnd.reserve(pieces.size());
    for (const Piece& p : pieces) {
        for (qsizetype at = p.file.newFrom; at < p.file.newTo; ++at) {
            if (isBreak(newer[at])) {
                forms.push_back(formAt(newer, at));
                at += forms.back() == LineBreak::CrLf ? 1 : 0;
            }
        }
        const qsizetype after = nextBreak(newer, p.file.newTo);
        forms.push_back(after < 0 ? usual_ : formAt(newer, after));
        formsEnd.push_back(forms.size());
    }
    // Where each piece begins once the edit is made.
    std::vector<int> starts;
    starts.reserve(pieces.size());
    {
        DocumentSplice splice(*doc, plainFormat);
        qsizetype shift = 0;
        for (const Piece& p : pieces) {
            const QStringView with = newer.sliced(p.file.newFrom, p.file.newTo - p.file.newFrom);
            starts.push_back(static_cast<int>(p.from + shift));
            shift = splice.replace(starts.back(), static_cast<int>(p.to + shift), with) - p.to;
        }
    }
    std::size_t form = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (QTextBlock b = doc->findBlock(starts[i]); form < formsEnd[i]; b = b.next()) {
            setFormOf(b, forms[form++]);
        }
    }
    // As in a text just set, the last line (which has no break) has the usual form.
    doc->lastBlock().setUserState(-1);
}
