#pragma once

#include "textcontrol/FormattedRun.h"

#include <QString>

class QMimeData;

// What a drop onto the mailbox brings, as formatted runs: rich text (RTF) from a word
// processor, HTML from a browser, plain text, or files from the file manager (an .rtf file read
// as RTF, an .htm or .html file as HTML, any other as plain text). Of several forms of the same
// content the richest is taken.
class DropReader {
public:
    // Whether the data holds a form the mailbox takes.
    static bool accepts(const QMimeData& data);

    struct Result {
        FormattedText text;
        // The files that could not be read, each with the system's reason.
        QStringList errors;
    };
    static Result read(const QMimeData& data);

    // A file's bytes by its kind, as above; other bytes than RTF in an .rtf file are plain text.
    static FormattedText fromFile(const QString& path, const QByteArray& bytes);
    // RTF bytes; bytes that are not RTF are plain text.
    static FormattedText rtfOrPlain(const QByteArray& bytes);
    // Bytes that are not RTF, decoded as documents are.
    static FormattedText plain(const QByteArray& bytes);
};
