#include "DocumentSplice.h"

#include "Granted.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtGui/private/qtextcursor_p.h>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextengine_p.h>
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Members of the document's piece table that its interface keeps to itself: its buffer of
// characters, its count of the characters no run reaches any more, the bookkeeping of every edit
// (the cursors it moves, the range it reports when the edit ends), its cursors, and the trees of
// its runs and of its blocks' sizes (whose own way to set a size calls a function the library
// does not export).
namespace grant {
GRANT_TAGS_BEGIN
struct PieceBuffer {
    using type = QString QTextDocumentPrivate::*;
    friend type granted(PieceBuffer);
};
struct PieceUnreachable {
    using type = uint QTextDocumentPrivate::*;
    friend type granted(PieceUnreachable);
};
struct PieceAdjust {
    using type = void (QTextDocumentPrivate::*)(int, int, QTextUndoCommand::Operation);
    friend type granted(PieceAdjust);
};
struct PieceCursors {
    using type = QSet<QTextCursorPrivate*> QTextDocumentPrivate::*;
    friend type granted(PieceCursors);
};
struct PieceRuns {
    using type = QFragmentMapData<QTextFragmentData> QTextDocumentPrivate::FragmentMap::*;
    friend type granted(PieceRuns);
};
struct PieceBlockSizes {
    using type = QFragmentMapData<QTextBlockData> QTextDocumentPrivate::BlockMap::*;
    friend type granted(PieceBlockSizes);
};
GRANT_TAGS_END
template struct Grant<PieceCursors, &QTextDocumentPrivate::cursors>;
template struct Grant<PieceRuns, &QTextDocumentPrivate::FragmentMap::data>;
template struct Grant<PieceBlockSizes, &QTextDocumentPrivate::BlockMap::data>;
template struct Grant<PieceBuffer, &QTextDocumentPrivate::text>;
template struct Grant<PieceUnreachable, &QTextDocumentPrivate::unreachableCharacterCount>;
template struct Grant<PieceAdjust, &QTextDocumentPrivate::adjustDocumentChangesAndCursors>;
} // namespace grant

namespace {

// The run that holds `pos` and where it starts, found in one walk down the tree of runs.
std::pair<uint, int> runAt(const QFragmentMapData<QTextFragmentData>& runs, int pos) {
    uint x = runs.root();
    uint left = static_cast<uint>(pos);
    while (x != 0) {
        const uint before = runs.sizeLeft(x);
        if (left < before) {
            x = runs.F(x).left;
            continue;
        }
        const uint size = runs.size(x);
        if (left < before + size) {
            return {x, pos - static_cast<int>(left - before)};
        }
        left -= before + size;
        x = runs.F(x).right;
    }
    return {0, 0};
}

// Makes the block's layout, if it has one, read its text again when next laid out.
void dropShapedText(QTextDocumentPrivate::BlockMap& blocks, uint block) {
    if (QTextLayout* layout = blocks.fragment(block)->layout) {
        layout->engine()->invalidate();
    }
}

// The characters that a cursor's insertion turns into block breaks.
bool isBreak(char16_t u) {
    return u == u'\n' || u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

// The first position from `i` on that holds a break, or the text's size. Most text has no
// control characters and nothing at or past the separators: eight characters at a time are
// passed over at once.
qsizetype nextBreak(QStringView text, qsizetype i) {
    const auto* s = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype n = text.size();
    for (;;) {
#if defined(__SSE2__)
        const __m128i low = _mm_set1_epi16(u'\r');
        const __m128i high = _mm_set1_epi16(static_cast<short>(0x2028));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 8 <= n; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            // Unsigned: v - '\r' is 0 for v <= '\r', and 0x2028 - v is 0 for v >= 0x2028.
            const __m128i maybe = _mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(v, low), zero),
                                               _mm_cmpeq_epi16(_mm_subs_epu16(high, v), zero));
            if (_mm_movemask_epi8(maybe) != 0) {
                break;
            }
        }
#endif
        // Past the candidates of one block (or the tail), character by character.
        const qsizetype stop = std::min(n, i + 8);
        for (; i < stop; ++i) {
            if (isBreak(s[i])) {
                return i;
            }
        }
        if (i >= n) {
            return n;
        }
    }
}

// The format of every character of the document (its breaks included), or -1 when they have
// more than one. The collection of formats cannot tell: it keeps formats that no text has any
// more, and those of the colours drawn over the text.
int sharedFormat(const QTextDocumentPrivate& priv) {
    int shared = -1;
    for (auto it = priv.begin(); it != priv.end(); ++it) {
        const int format = it.value()->format;
        if (shared < 0) {
            shared = format;
        } else if (format != shared) {
            return -1;
        }
    }
    return shared;
}

} // namespace

DocumentSplice::DocumentSplice(QTextDocument& doc, int plain)
    : doc_(doc), priv_(QTextDocumentPrivate::get(&doc)) {
    priv_->beginEditBlock();
    // New text takes the format of the character it is typed after, which is this one format
    // wherever that is: worked out once, it costs nothing per replacement.
    sole_ = plain >= 0 ? plain : sharedFormat(*priv_);
    if (plain < 0 && sole_ >= 0) {
        QTextFormatCollection& formats = *priv_->formatCollection();
        QTextCharFormat f = formats.charFormat(sole_);
        f.clearProperty(QTextFormat::ObjectIndex);
        f.clearProperty(QTextFormat::ObjectType);
        sole_ = formats.indexForFormat(f);
    }
}

DocumentSplice::~DocumentSplice() {
    priv_->endEditBlock();
}

int DocumentSplice::charFormatAt(int pos) {
    if (sole_ >= 0) {
        return sole_;
    }
    QTextCursor c(&doc_);
    c.setPosition(pos);
    QTextCharFormat f = c.charFormat();
    f.clearProperty(QTextFormat::ObjectType);
    return priv_->formatCollection()->indexForFormat(f);
}

bool DocumentSplice::rewriteRun(int from, int to, QStringView text, int format) {
    if (priv_->isUndoRedoEnabled() || nextBreak(text, 0) < text.size()) {
        return false;
    }
    QTextDocumentPrivate::FragmentMap& runs = priv_->fragmentMap();
    QString& buffer = priv_->*granted(grant::PieceBuffer{});
    // The run that holds from..to whole; text put at a run's end goes into that run.
    auto [run, start] = runAt(runs.*granted(grant::PieceRuns{}), from);
    if (run != 0 && start == from && from == to) {
        run = runs.previous(run);
        start -= run != 0 ? static_cast<int>(runs.size(run)) : 0;
    }
    if (run == 0) {
        return false;
    }
    QTextFragmentData& data = *runs.fragment(run);
    const int size = static_cast<int>(runs.size(run));
    const int grown = size + static_cast<int>(text.size()) - (to - from);
    // A break stands in a run of its own, which stays as it is.
    if (from < start || to > start + size || grown <= 0 ||
        isBreak(buffer[data.stringPosition].unicode()) || (format >= 0 && format != data.format)) {
        return false;
    }
    // The run's new characters go to the buffer's end, which grows by half again when full.
    const qsizetype at = buffer.size();
    if (buffer.capacity() < at + grown) {
        buffer.reserve(std::max<qsizetype>(at + grown, at + at / 2));
    }
    const QStringView old(buffer.constData() + data.stringPosition, size);
    buffer.append(old.first(from - start));
    buffer.append(text);
    buffer.append(old.sliced(to - start));
    data.stringPosition = static_cast<int>(at);
    runs.setSize(run, grown);
    QTextDocumentPrivate::BlockMap& blocks = priv_->blockMap();
    const uint block = blocks.findNode(from);
    (blocks.*granted(grant::PieceBlockSizes{}))
        .setSize(block, static_cast<int>(blocks.size(block)) + grown - size);
    dropShapedText(blocks, block);
    priv_->*granted(grant::PieceUnreachable{}) += static_cast<uint>(size);
    // The cursors and the range the edit reports move as a removal and an insertion move them.
    // The document's own bookkeeping passes over its set of cursors each time, which costs more
    // than all the rest for a run: it keeps the range here, and the few cursors move below.
    QSet<QTextCursorPrivate*>& cursors = priv_->*granted(grant::PieceCursors{});
    if (!cursorsTaken_) {
        cursorsTaken_ = true;
        cursors_.assign(cursors.cbegin(), cursors.cend());
    }
    QSet<QTextCursorPrivate*> none;
    cursors.swap(none);
    const auto adjust = granted(grant::PieceAdjust{});
    std::pair<int, int> changes[2];
    int count = 0;
    if (to > from) {
        changes[count++] = {from, from - to};
    }
    if (!text.isEmpty()) {
        changes[count++] = {from, static_cast<int>(text.size())};
    }
    for (int i = 0; i < count; ++i) {
        (priv_->*adjust)(changes[i].first, changes[i].second, QTextUndoCommand::MoveCursor);
    }
    cursors.swap(none);
    for (QTextCursorPrivate* cursor : cursors_) {
        for (int i = 0; i < count; ++i) {
            if (cursor->adjustPosition(changes[i].first, changes[i].second,
                                       QTextUndoCommand::MoveCursor) ==
                QTextCursorPrivate::CursorMoved) {
                cursor->changed = true;
            }
        }
    }
    return true;
}

bool DocumentSplice::relay(QStringView raw) {
    if (priv_->isUndoRedoEnabled() || sole_ < 0) {
        return false;
    }
    QTextDocumentPrivate::FragmentMap& runs = priv_->fragmentMap();
    QTextDocumentPrivate::BlockMap& blocks = priv_->blockMap();
    QString& buffer = priv_->*granted(grant::PieceBuffer{});
    // Each line's block, its run (0 when it is empty) and its break's, and where its text starts
    // in `raw` and how long it is there; the line's break follows it in both.
    struct Line {
        uint block;
        uint run;
        uint separator;
        int from;
        int length;
    };
    std::vector<Line> lines;
    lines.reserve(static_cast<std::size_t>(blocks.numNodes()));
    // Read first, changed only once every line is known to fit.
    uint run = static_cast<uint>(runs.firstNode());
    qsizetype at = 0;
    for (uint block = static_cast<uint>(blocks.firstNode()); block != 0;
         block = blocks.next(block)) {
        if (at > raw.size()) {
            return false;
        }
        qsizetype end = raw.indexOf(QChar::ParagraphSeparator, at);
        end = end < 0 ? raw.size() : end;
        const int length = static_cast<int>(blocks.size(block)) - 1;
        Line line{block, 0, 0, static_cast<int>(at), static_cast<int>(end - at)};
        if ((length == 0) != (line.length == 0)) {
            return false;
        }
        if (length > 0) {
            if (run == 0 || static_cast<int>(runs.size(run)) != length) {
                return false;
            }
            line.run = run;
            run = runs.next(run);
        }
        if (run == 0 || runs.size(run) != 1 ||
            buffer[runs.fragment(run)->stringPosition] != QChar::ParagraphSeparator) {
            return false;
        }
        line.separator = run;
        run = runs.next(run);
        lines.push_back(line);
        at = end + 1;
    }
    if (run != 0 || at != raw.size() + 1) {
        return false;
    }

    QString text(raw.size() + 1, Qt::Uninitialized);
    std::copy(raw.cbegin(), raw.cend(), text.begin());
    text[raw.size()] = QChar::ParagraphSeparator;
    QFragmentMapData<QTextFragmentData>& runTree = runs.*granted(grant::PieceRuns{});
    QFragmentMapData<QTextBlockData>& blockTree = blocks.*granted(grant::PieceBlockSizes{});
    const int before = priv_->length() - 1;
    for (const Line& line : lines) {
        if (line.run != 0) {
            runs.fragment(line.run)->stringPosition = line.from;
            if (static_cast<int>(runTree.size(line.run)) != line.length) {
                runTree.setSize(line.run, line.length);
                blockTree.setSize(line.block, line.length + 1);
            }
        }
        runs.fragment(line.separator)->stringPosition = line.from + line.length;
        dropShapedText(blocks, line.block);
    }
    buffer = std::move(text);
    priv_->*granted(grant::PieceUnreachable{}) = 0;
    // As if the text were taken away and put in again, the cursors staying at its start.
    const auto adjust = granted(grant::PieceAdjust{});
    if (before > 0) {
        (priv_->*adjust)(0, -before, QTextUndoCommand::MoveCursor);
    }
    if (!raw.isEmpty()) {
        (priv_->*adjust)(0, static_cast<int>(raw.size()), QTextUndoCommand::KeepCursor);
    }
    return true;
}

int DocumentSplice::replace(int from, int to, QStringView text) {
    // Like typing over a selection, the text takes the format that the selection's end has.
    const int format = text.isEmpty() ? -1 : charFormatAt(to);
    if (rewriteRun(from, to, text, format)) {
        return from + static_cast<int>(text.size());
    }
    if (to > from) {
        priv_->remove(from, to - from);
    }
    if (text.isEmpty()) {
        return from;
    }
    int pos = from;
    qsizetype start = 0;
    // The document copies the text into its buffer: each stretch is read where it lies.
    const auto insert = [&](qsizetype end) {
        if (end > start) {
            priv_->insert(pos, QString::fromRawData(text.data() + start, end - start), format);
            pos += static_cast<int>(end - start);
        }
    };
    // New blocks take the format of the block the text goes into, looked up only for text that
    // brings breaks.
    int blockFormat = -1;
    for (qsizetype i = nextBreak(text, 0); i < text.size(); i = nextBreak(text, i + 1)) {
        insert(i);
        if (blockFormat < 0) {
            blockFormat = priv_->blocksFind(from).blockFormatIndex();
        }
        priv_->insertBlock(pos++, blockFormat, format);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        start = i + 1;
    }
    insert(text.size());
    return pos;
}

int DocumentSplice::plainFormat(const QTextDocument& doc) {
    const QTextDocumentPrivate& priv = *QTextDocumentPrivate::get(&doc);
    const QTextFormatCollection& formats = *priv.formatCollection();
    const int format = sharedFormat(priv);
    if (format < 0 || !formats.format(format).properties().isEmpty()) {
        return -1;
    }
    // Block formats come only with formatted text, and stay.
    int blockFormats = 0;
    for (int i = 0; i < formats.numFormats(); ++i) {
        blockFormats += formats.format(i).isBlockFormat() ? 1 : 0;
    }
    return blockFormats <= 1 ? format : -1;
}
