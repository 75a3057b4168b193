#pragma once

#include "platform/FileCodec.h"

#include <QString>

// Reading and writing a document's file whole; only regular files are read or written. A write
// goes to a new file that is renamed over the old one, so a failed write never damages what is
// on disk. Where the folder takes no new file, the file is written over where it is, after its
// room on the disk is reserved. Every error is the system's reason, fit to show to the user.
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
