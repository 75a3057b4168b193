#pragma once

#include <QSet>
#include <QString>
#include <vector>

// A place in a file: 1-based line and column, the column counted in the characters of the text
// as the editor holds it (a character outside the Basic Multilingual Plane counts two), a line
// ending at LF, CR LF or a lone CR.
struct TextPlace {
    int line = 0;
    int column = 0;
};

// What a page or style sheet says that a site check needs: the addresses it refers to, the
// targets it offers links (ids), and its pictures without a text in their stead.
struct PageFacts {
    struct Reference {
        QString url;
        TextPlace place;
        // Whether the page's <base href> came before it, so that it is read from there.
        bool based = false;
    };
    std::vector<Reference> references;
    // The first <base href>'s address; empty without one.
    QString base;
    // Every id, and the name of every <a name>.
    QSet<QString> ids;
    // The places of the <img> tags that have no alt.
    std::vector<TextPlace> imagesWithoutAlt;
};
