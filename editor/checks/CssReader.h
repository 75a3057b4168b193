#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

// The references of a style sheet: every url(), every @import's string and every string of an
// image-set(), each with the place of its first character. Comments, strings and escapes are
// read as CSS reads them, so that a url( inside a comment or a string names nothing, and an
// escaped character counts as itself.
class CssReader {
public:
    struct Url {
        QString url;
        // Bytes from the start of the text read.
        qsizetype offset = 0;
    };
    // css is UTF-8.
    static std::vector<Url> read(QByteArrayView css);
};
