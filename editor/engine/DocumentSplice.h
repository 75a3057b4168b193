#pragma once

#include "TextPiece.h"

#include <QStringView>
#include <QTextCursor>
#include <vector>

class QTextCursorPrivate;
class QTextDocument;
class QTextDocumentPrivate;

// Many replacements in a text document as one edit, made on the document's own piece table.
// Through QTextCursor each replacement also costs two checked cursor moves, a format lookup and
// a block format copy, which together take as long as the change itself: an edit of tens of
// thousands of lines (Replace All in a big page) would take twice the time. It works through
// Qt's private text document interface.
//
// The edit is one block, begun with the first change: the document tells of the change and lays
// out once, when the splice ends, and a splice that changes nothing tells of nothing.
class DocumentSplice {
public:
    // `plain` is what plainFormat gave for the document, when the caller has asked already.
    explicit DocumentSplice(QTextDocument& doc, int plain = -1);
    ~DocumentSplice();
    DocumentSplice(const DocumentSplice&) = delete;
    DocumentSplice& operator=(const DocumentSplice&) = delete;

    // Replaces from..to of the document as it is now by `text`, as a cursor selecting that range
    // and inserting the text would: the text takes the character format that typing at `to`
    // would take, and each of its line breaks (a line feed, a carriage return with or without a
    // line feed, a paragraph separator) begins a block with the format of the block at `from`.
    // Returns the position right after the new text.
    int replace(int from, int to, QStringView text);

    // Makes every replacement of `pieces` (rising and apart, in the positions before any of
    // them) at once, when there are enough of them for writing the whole text anew to cost less,
    // the document is plain, and each piece lies inside one stored run of a line's text with no
    // break in its range or its text. Returns the position right after the last piece's new text,
    // or -1 with nothing changed.
    int replaceInLines(const std::vector<TextPiece>& pieces);

    // Gives the document `raw` (its lines apart by paragraph separators) as its whole text, when
    // it has as many lines as the document and the document is plain, with every line that has
    // text in one stored run before its break, as a page just opened or replaced in line by
    // line has them, and a line is empty in both or in neither. Each line keeps its block and
    // each run its node: the runs are pointed into one new buffer that holds the text, and only
    // the lines whose length changed are sized again. The whole text is told as changed. False,
    // with nothing changed, where it cannot.
    bool relay(QStringView raw);

    // The format of every character of a document whose text carries no formatting of its own
    // (one character format without properties, one block format, as plain text set into it
    // has), or -1.
    static int plainFormat(const QTextDocument& doc);

private:
    // Begins the edit, before the first change.
    void begin();
#ifdef TAGSMITH_PUBLIC_QT
    // Every replacement is made by this cursor, whose edit block the splice is.
    QTextCursor cursor_;
#else
    // Makes the replacement by giving the stored run that holds from..to new characters, when
    // neither that range nor `text` holds a break: the lines stay the blocks they are, and no run
    // is split, made or taken away. Returns false, with nothing changed, where it cannot.
    bool rewriteRun(int from, int to, QStringView text, int format);
    // The format index that text typed at `pos` takes.
    int charFormatAt(int pos);

    QTextDocument& doc_;
    QTextDocumentPrivate* priv_;
    // The index of the document's one character format, or -1 when its text has more than one.
    int sole_ = -1;
    // The document's cursors, taken when a run is first rewritten: an edit in progress makes
    // and keeps none.
    std::vector<QTextCursorPrivate*> cursors_;
    bool cursorsTaken_ = false;
#endif
    bool begun_ = false;
};
