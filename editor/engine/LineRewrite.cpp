#include "LineRewrite.h"

#include "PieceTable.h"

#include <algorithm>

namespace {

// Whether every piece lies inside one run of text (of a size above nothing once replaced), rises
// past the last and holds no break, and how long the text is once they are made.
bool fit(const QTextDocumentPrivate& doc, const std::vector<TextPiece>& pieces, qsizetype& length) {
    const QTextDocumentPrivate::FragmentMap& runs = doc.fragmentMap();
    const QString& buffer = doc.buffer();
    qsizetype grownText = 0;
    uint run = runs.firstNode();
    qsizetype at = 0;
    qsizetype grown = 0;
    qsizetype previousEnd = 0;
    for (const TextPiece& piece : pieces) {
        if (piece.start >= piece.end || piece.start < previousEnd ||
            PieceTable::nextBreak(piece.text, 0) < piece.text.size()) {
            return false;
        }
        while (run != 0 && at + runs.size(run) <= piece.start) {
            if (runs.size(run) + grown <= 0) {
                return false;
            }
            grown = 0;
            at += runs.size(run);
            run = runs.next(run);
        }
        if (run == 0 || piece.end > at + runs.size(run) ||
            PieceTable::isBreak(buffer[runs.fragment(run)->stringPosition].unicode())) {
            return false;
        }
        grown += piece.text.size() - (piece.end - piece.start);
        grownText += piece.text.size() - (piece.end - piece.start);
        previousEnd = piece.end;
    }
    length = doc.length() + grownText;
    return !pieces.empty() && runs.size(run) + grown > 0;
}

} // namespace

LineRewrite::LineRewrite(QTextDocumentPrivate& doc, const std::vector<TextPiece>& pieces)
    : doc_(doc), pieces_(pieces) {
    fits_ = fit(doc, pieces, length_);
}

int LineRewrite::apply() {
    if (!fits_) {
        return -1;
    }
    QTextDocumentPrivate& doc = doc_;
    const std::vector<TextPiece>& pieces = pieces_;
    const qsizetype length = length_;
    QTextDocumentPrivate::FragmentMap& runs = doc.fragmentMap();
    QTextDocumentPrivate::BlockMap& blocks = doc.blockMap();
    PieceTable::Runs& runSizes = PieceTable::runs(doc);
    PieceTable::BlockSizes& blockSizes = PieceTable::blockSizes(doc);
    const QString& buffer = PieceTable::buffer(doc);
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    const auto write = [&out](const QChar* from, qsizetype n) { out = std::copy_n(from, n, out); };
    // The runs in their order, each written where the last ended; the sizes set straight into
    // the trees' nodes, which are counted again once at the end. A block's growth is known once
    // its last run is written.
    auto piece = pieces.cbegin();
    uint block = blocks.firstNode();
    qsizetype blockAt = 0;
    int blockGrowth = 0;
    const auto settleBlock = [&] {
        if (blockGrowth != 0) {
            blockSizes.F(block).size_array[0] += static_cast<quint32>(blockGrowth);
            PieceTable::dropShapedText(blocks, block);
            blockGrowth = 0;
        }
    };
    qsizetype at = 0;
    for (uint run = runs.firstNode(); run != 0; run = runs.next(run)) {
        QTextFragmentData& data = *runs.fragment(run);
        const qsizetype size = runs.size(run);
        const QChar* from = buffer.constData() + data.stringPosition;
        const qsizetype written = out - text.constData();
        while (blockAt + blocks.size(block) <= at) {
            blockAt += blocks.size(block);
            settleBlock();
            block = blocks.next(block);
        }
        qsizetype copied = at;
        for (; piece != pieces.cend() && piece->start < at + size; ++piece) {
            write(from + (copied - at), piece->start - copied);
            write(piece->text.data(), piece->text.size());
            copied = piece->end;
        }
        write(from + (copied - at), at + size - copied);
        data.stringPosition = static_cast<int>(written);
        const qsizetype newSize = (out - text.constData()) - written;
        if (newSize != size) {
            runSizes.F(run).size_array[0] = static_cast<quint32>(newSize);
            blockGrowth += static_cast<int>(newSize - size);
        }
        at += size;
    }
    settleBlock();
    PieceTable::recount(runSizes);
    PieceTable::recount(blockSizes);
    PieceTable::buffer(doc) = std::move(text);
    PieceTable::unreachable(doc) = 0;
    // The range the edit reports spans the pieces; the cursors move as the replacements one by
    // one would move them.
    const TextPiece& first = pieces.front();
    const TextPiece& last = pieces.back();
    qsizetype shift = 0;
    const std::vector<QTextCursorPrivate*> cursors = PieceTable::cursors(doc);
    for (const TextPiece& p : pieces) {
        PieceTable::moveCursors(cursors, static_cast<int>(p.start + shift),
                                static_cast<int>(p.end - p.start), static_cast<int>(p.text.size()));
        shift += p.text.size() - (p.end - p.start);
    }
    // Right after the last piece's new text.
    const qsizetype end = last.end + shift;
    PieceTable::noteChange(doc, static_cast<int>(first.start),
                           static_cast<int>(last.end - first.start),
                           static_cast<int>(end - first.start));
    return static_cast<int>(end);
}
