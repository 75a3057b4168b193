#pragma once

#include "services/files/FileCodec.h"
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
        // Today's markup only: the page's language tag ("" writes none) and the encoding of
        // the document the page is written into, which its charset must name.
        QString lang = {};
        Encoding encoding = Encoding::Utf8;
    };

    // The classic skeleton: the colours and the picture as attributes of the body tag.
    static TagTemplate text(const Values& v);
    // Today's skeleton: doctype, language, charset, viewport and title in the head, the colours
    // and the picture as one style block, a body without attributes. A page's title may not be
    // empty: without one typed it is "Untitled".
    static TagTemplate html5(const Values& v);
    // A box text that begins with "(" is its placeholder and reads as empty.
    static QString without_placeholder(const QString& s);
    // The charset a page read or written in that encoding names.
    static QString charset(Encoding e);
    // The language the dialog offers first: the user's locale as a BCP 47 tag ("en", "en-GB").
    static QString system_lang();
};
