#include "DocumentSplice.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtGui/private/qtextdocument_p.h>

namespace {

// The characters that a cursor's insertion turns into block breaks.
bool isBreak(QChar ch) {
    // Most text is neither control characters nor beyond the separators: one test passes it.
    const char16_t u = ch.unicode();
    return (u <= u'\r' || u >= 0x2029) &&
           (u == u'\n' || u == u'\r' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1);
}

} // namespace

DocumentSplice::DocumentSplice(QTextDocument& doc)
    : doc_(doc), priv_(QTextDocumentPrivate::get(&doc)) {
    priv_->beginEditBlock();
    // New text takes the format of the character it is typed after, which is this one format
    // wherever that is: worked out once, it costs nothing per replacement.
    QTextFormatCollection& formats = *priv_->formatCollection();
    for (int i = 0; i < formats.numFormats(); ++i) {
        if (formats.format(i).isCharFormat()) {
            if (sole_ >= 0) {
                sole_ = -1;
                return;
            }
            sole_ = i;
        }
    }
    if (sole_ >= 0) {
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

int DocumentSplice::replace(int from, int to, QStringView text) {
    // Like typing over a selection, the text takes the format that the selection's end has.
    const int format = text.isEmpty() ? -1 : charFormatAt(to);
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
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isBreak(text[i])) {
            continue;
        }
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
