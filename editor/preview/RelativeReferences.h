#pragma once

#include <QStringView>

// A quick look at what a page refers to, enough to tell where its preview copy may live: a
// page whose every reference is absolute (a scheme such as "https:", a path from the root, a
// fragment of the page itself) shows the same from any folder; one with a relative reference
// shows right only beside the page.
class RelativeReferences {
public:
    // Whether any src, href, srcset, background, poster, data or action value, url(...) or
    // @import "..." of text is relative. Quoted and unquoted values count alike; markup that
    // is no reference (text, comments) may count too, which only keeps the copy beside the page.
    static bool hasRelative(QStringView text);
    // Whether one reference value is relative: neither empty, nor a fragment, nor a path from
    // the root, nor one with a scheme.
    static bool relative(QStringView value);
};
