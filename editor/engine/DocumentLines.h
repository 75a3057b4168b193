#pragma once

#include <QString>
#include <QStringView>
#include <QTextBlock>

class QTextDocument;
class QTextDocumentPrivate;

// The lines of a text document read one after another straight from its stored runs, each
// without its break: a line held in one run is handed out where it lies, one of several runs
// is joined in a string kept from line to line. Asking each block for its text makes a string
// a line, which for a page of a hundred thousand lines costs more than reading them.
//
// The document must not change while its lines are read.
class DocumentLines {
public:
    DocumentLines(const QTextDocument& doc, int firstBlock);

    // The next line; false past the last one.
    bool next(QStringView& line);

private:
#ifdef TAGSMITH_PUBLIC_QT
    // The block read next, and the text of the one read last.
    QTextBlock block_;
    QString text_;
#else
    const QTextDocumentPrivate& priv_;
    // The document's store of text, shared, not copied.
    const QString store_;
    // The stored run read next (its node in the document's tree of runs), 0 past the last.
    quint32 run_;
    QString joined_;
#endif
};
