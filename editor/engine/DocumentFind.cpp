#include "DocumentFind.h"

#include "TextFind.h"

#include <QTextDocument>
#include <QtGui/private/qtextdocument_p.h>
#include <algorithm>
#include <cstring>

namespace {

// Copies from..to of the document's text into `out`.
void read(const QTextDocumentPrivate& priv, const QChar* buffer, qsizetype from, qsizetype to,
          QString& out) {
    out.resize(to - from);
    QChar* dest = out.data();
    auto it = priv.find(static_cast<int>(from));
    qsizetype at = it.position();
    for (; from < to && !it.atEnd(); ++it) {
        const QTextFragmentData* f = *it;
        const qsizetype size = f->size_array[0];
        const qsizetype skip = from - at;
        const qsizetype take = std::min(size - skip, to - from);
        std::memcpy(dest, buffer + f->stringPosition + skip, take * sizeof(QChar));
        dest += take;
        from += take;
        at += size;
    }
}

} // namespace

qsizetype findInDocument(const QTextDocument& doc, const TextFind& find, qsizetype from,
                         qsizetype to, qsizetype stretch) {
    const QTextDocumentPrivate& priv = *QTextDocumentPrivate::get(&doc);
    // The raw text leaves out the separator that ends the last block.
    const qsizetype length = priv.length() - 1;
    to = std::min(to, length);
    from = std::max<qsizetype>(from, 0);
    const qsizetype n = find.what().size();
    if (n == 0 || from + n > to) {
        return -1;
    }
    // The document's buffer, shared while the search reads it.
    const QString buffer = priv.buffer();
    QString text;
    // Each stretch takes the character before it (the left edge of a whole word), the matches
    // that begin in it, and the character after the last of them (the right edge).
    for (qsizetype start = from; start + n <= to; start += stretch) {
        const qsizetype first = start > 0 ? start - 1 : 0;
        const qsizetype last = std::min(length, start + stretch + n);
        read(priv, buffer.constData(), first, last, text);
        // A match must end before the stretch does, unless the text ends there too.
        const qsizetype end = std::min(to, last < length ? last - 1 : last) - first;
        const qsizetype at = find.in(text, start - first, end);
        if (at >= 0) {
            return first + at;
        }
    }
    return -1;
}
