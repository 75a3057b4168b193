#include "DocumentFind.h"
#include "DocumentText.h"
#include "TextFind.h"

#include <QTextDocument>
#include <algorithm>

// On Qt's public API the search reads a copy of the whole text, in stretches of none.
qsizetype findInDocument(const QTextDocument& doc, const TextFind& find, qsizetype from,
                         qsizetype to, qsizetype) {
    const QString text = DocumentText::raw(doc);
    to = std::min(to, text.size());
    from = std::max<qsizetype>(from, 0);
    if (find.what().isEmpty() || from + find.what().size() > to) {
        return -1;
    }
    return find.in(text, from, to);
}
