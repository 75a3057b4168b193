#pragma once

#include "tags/TagTemplate.h"

#include <QString>

// The skeleton of a web page as the Create HTML Document dialog writes it, in the two parts
// that go before and after the selection: it stands on the empty line inside the body. Lines
// end in a single line feed; the boxes' texts are written as typed, "|" and "`" included.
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

    static TagTemplate text(const Values& v);
    // A box text that begins with "(" is its placeholder and reads as empty.
    static QString without_placeholder(const QString& s);
};
