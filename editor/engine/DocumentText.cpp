#include "DocumentText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextengine_p.h>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The text of a document of one line, shared with that line's layout when the layout holds it
// as it stands (checked against the stored runs, which only reads them). The undo step a run
// of typing takes before its first key is the page's text: copied, a page of ten megabytes on one
// line is twenty megabytes of fresh memory for that key, most of what it cost.
std::optional<QString> laidOut(const QTextDocumentPrivate& priv, const QTextDocument& doc) {
    if (doc.blockCount() != 1) {
        return std::nullopt;
    }
    const QTextBlock block = doc.begin();
    // Read without making a layout where the line has none.
    const QTextLayout* layout =
        priv.blockMap().fragment(static_cast<uint>(block.fragmentIndex()))->layout;
    const QTextEngine* engine = layout ? layout->engine() : nullptr;
    if (!engine || !engine->layoutData || engine->preeditAreaPosition() >= 0) {
        return std::nullopt;
    }
    const QString& held = engine->layoutData->string;
    qsizetype left = priv.length() - 1;
    if (held.size() != left) {
        return std::nullopt;
    }
    const QChar* buffer = priv.buffer().constData();
    const QChar* at = held.constData();
    for (auto it = priv.begin(); it != priv.end() && left > 0; ++it) {
        const QTextFragmentData* f = it.value();
        const qsizetype size = std::min<qsizetype>(f->size_array[0], left);
        if (std::memcmp(at, buffer + f->stringPosition,
                        static_cast<std::size_t>(size) * sizeof(QChar)) != 0) {
            return std::nullopt;
        }
        at += size;
        left -= size;
    }
    return held;
}

} // namespace

QString DocumentText::raw(const QTextDocument& doc) {
    const QTextDocumentPrivate& priv = *QTextDocumentPrivate::get(&doc);
    qsizetype at = 0;
    for (auto it = priv.begin(); it != priv.end(); ++it) {
        if (it.value()->stringPosition != at) {
            return doc.toRawText();
        }
        at += it.value()->size_array[0];
    }
    // Less the separator that ends every document, which is not part of its text.
    QString::DataPointer shared = priv.buffer().data_ptr();
    shared.size = std::max<qsizetype>(at - 1, 0);
    return QString(std::move(shared));
}

QString DocumentText::withBreaks(const QTextDocument& doc, QLatin1String lineBreak) {
    const QTextDocumentPrivate& priv = *QTextDocumentPrivate::get(&doc);
    // One line has no breaks to write.
    if (std::optional<QString> held = laidOut(priv, doc)) {
        return *std::move(held);
    }
    const QString buffer = priv.buffer();
    // The document ends in a separator of its own, which is not part of its text; every other
    // block ends in one separator (or a frame's mark).
    qsizetype left = priv.length() - 1;
    QString out(left + (doc.blockCount() - 1) * (lineBreak.size() - 1), Qt::Uninitialized);
    QChar* o = out.data();
    // A paragraph separator always stands in a stored run of its own.
    for (auto it = priv.begin(); it != priv.end() && left > 0; ++it) {
        const QTextFragmentData* f = it.value();
        const qsizetype size = std::min<qsizetype>(f->size_array[0], left);
        const QChar* run = buffer.constData() + f->stringPosition;
        left -= size;
        if (size == 1 && *run == QChar::ParagraphSeparator) {
            for (const char ch : lineBreak) {
                *o++ = QLatin1Char(ch);
            }
        } else {
            std::memcpy(o, run, static_cast<std::size_t>(size) * sizeof(QChar));
            o += size;
        }
    }
    out.truncate(o - out.constData());
    return out;
}
