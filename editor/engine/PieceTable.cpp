/*
 * Reaches private members of QTextDocumentPrivate and of its fragment and block maps through
 * pointers to members, and builds helpers for bulk edits on them. A tag struct gives the type of a
 * member, an explicit instantiation of Grant ties the tag to that member, and granted(tag) yields
 * the pointer to apply to a document. An edit can report its range with noteChange and shift a
 * list taken from cursors() with moveCursors; both handle the removal before the insertion, so
 * they need the same numbers.
 */
#include "PieceTable.h"

#include "Granted.h"

#include <QtGui/private/qtextcursor_p.h>
#include <QtGui/private/qtextengine_p.h>
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace grant {
GRANT_TAGS_BEGIN
struct PieceBuffer {
    using type = QString QTextDocumentPrivate::*;
    // Declared inside the tag, this function is found through its argument's type, which is why
    // callers in another namespace can leave it unqualified.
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
// An explicit instantiation may name a private member as a template argument; an ordinary
// expression here would be refused access.
template struct Grant<PieceRuns, &QTextDocumentPrivate::FragmentMap::data>;
template struct Grant<PieceBlockSizes, &QTextDocumentPrivate::BlockMap::data>;
template struct Grant<PieceBuffer, &QTextDocumentPrivate::text>;
template struct Grant<PieceUnreachable, &QTextDocumentPrivate::unreachableCharacterCount>;
template struct Grant<PieceAdjust, &QTextDocumentPrivate::adjustDocumentChangesAndCursors>;
} // namespace grant

namespace PieceTable {

QString& buffer(QTextDocumentPrivate& doc) {
    return doc.*granted(grant::PieceBuffer{});
}

uint& unreachable(QTextDocumentPrivate& doc) {
    return doc.*granted(grant::PieceUnreachable{});
}

Runs& runs(QTextDocumentPrivate& doc) {
    return doc.fragmentMap().*granted(grant::PieceRuns{});
}

BlockSizes& blockSizes(QTextDocumentPrivate& doc) {
    return doc.blockMap().*granted(grant::PieceBlockSizes{});
}

void adjust(QTextDocumentPrivate& doc, int from, int addedOrRemoved,
            QTextUndoCommand::Operation op) {
    (doc.*granted(grant::PieceAdjust{}))(from, addedOrRemoved, op);
}

void noteChange(QTextDocumentPrivate& doc, int from, int removed, int added) {
    QSet<QTextCursorPrivate*> none;
    QSet<QTextCursorPrivate*>& set = doc.*granted(grant::PieceCursors{});
    // With the document's set swapped for an empty one, adjust() finds no cursors to move and just
    // widens the range. The second swap must follow on every path, or the document loses track of
    // its cursors.
    set.swap(none);
    if (removed > 0) {
        adjust(doc, from, -removed, QTextUndoCommand::MoveCursor);
    }
    if (added > 0) {
        adjust(doc, from, added, QTextUndoCommand::MoveCursor);
    }
    set.swap(none);
}

std::vector<QTextCursorPrivate*> cursors(QTextDocumentPrivate& doc) {
    const QSet<QTextCursorPrivate*>& set = doc.*granted(grant::PieceCursors{});
    // Copies the pointers, not the cursors: the list does not follow cursors created or destroyed
    // later.
    return {set.cbegin(), set.cend()};
}

void moveCursors(const std::vector<QTextCursorPrivate*>& cursors, int from, int removed,
                 int added) {
    for (QTextCursorPrivate* cursor : cursors) {
        // Removal first: with from 4, removed 3 and added 5, a cursor at 10 goes to 7 and then to
        // 12.
        if (removed > 0 && cursor->adjustPosition(from, -removed, QTextUndoCommand::MoveCursor) ==
                               QTextCursorPrivate::CursorMoved) {
            cursor->changed = true;
        }
        if (added > 0 && cursor->adjustPosition(from, added, QTextUndoCommand::MoveCursor) ==
                             QTextCursorPrivate::CursorMoved) {
            cursor->changed = true;
        }
    }
}

qsizetype nextBreak(QStringView text, qsizetype i) {
    // Most text has no control characters and nothing at or past the separators: eight
    // characters at a time are passed over at once.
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
            // A candidate need not be a break: a tab (9) is below 13 and stops the skip too. The
            // loop below then checks these eight characters, and the outer loop returns to
            // skipping after them.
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

// `block` is the block's index in the map, not its number or position in the document.
void dropShapedText(QTextDocumentPrivate::BlockMap& blocks, uint block) {
    if (QTextLayout* layout = blocks.fragment(block)->layout) {
        layout->engine()->invalidate();
    }
}

} // namespace PieceTable
