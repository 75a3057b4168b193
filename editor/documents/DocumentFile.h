#pragma once

#include "services/files/FileCodec.h"

#include <QString>

// Reading and writing a document's file whole: decoded as it is read, written back in the
// encoding it was read in. The bytes go through FileBytes, so only regular files are read or
// written and a failed write leaves the file on disk as it was, or, for a file written over
// where it is, its new text in a rescue copy.
class DocumentFile {
public:
    struct ReadResult {
        bool ok = false;
        QString text; // with the file's own line breaks
        Encoding encoding = Encoding::Utf8;
        QString error;
    };
    struct WriteResult {
        bool ok = false;
        QString error;
        // The text held a character the file's encoding cannot hold; it was written as UTF-8.
        bool switchedToUtf8 = false;
    };

    static ReadResult read(const QString& path);
    // On success with switchedToUtf8, encoding is changed to Encoding::Utf8.
    static WriteResult write(const QString& path, const QString& text, Encoding& encoding);
};
