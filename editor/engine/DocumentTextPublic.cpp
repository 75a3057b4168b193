#include "DocumentText.h"

#include <QTextCursor>
#include <QTextDocument>

// On Qt's public API the text is read through a selection of the whole document, which gives its
// stored characters as they are, each break a paragraph separator.
QString DocumentText::raw(const QTextDocument& doc) {
    QTextCursor all(const_cast<QTextDocument*>(&doc));
    all.select(QTextCursor::Document);
    return all.selectedText();
}

QString DocumentText::withBreaks(const QTextDocument& doc, QLatin1String lineBreak) {
    return raw(doc).replace(QChar::ParagraphSeparator, lineBreak);
}
