#include "DocumentText.h"

#include <QTextDocument>
#include <QtGui/private/qtextdocument_p.h>
#include <algorithm>
#include <cstring>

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
