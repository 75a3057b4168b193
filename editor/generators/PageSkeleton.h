#pragma once

#include <QString>

// The skeleton of a web page as the Create HTML Document dialog writes it: a tag template
// whose "|" stands on the empty line inside the body, lines ending in a single line feed.
class PageSkeleton {
public:
    // The boxes' texts, written as they are (colours as "#RRGGBB" or whatever was typed).
    struct Values {
        QString title;
        QString graphic;
        QString bgcolor;
        QString text;
        QString link;
        QString alink;
        QString vlink;
    };

    static QString text(const Values& v);
    // A box text that begins with "(" is its placeholder and reads as empty.
    static QString without_placeholder(const QString& s);
};
