#pragma once

#include <QString>

// Where an address written in a page leads, read the way a browser reads it for a site that
// is served from the folder checked: relative to the page's folder (or to its <base href>),
// "/" leading to the site's folder, the query left out of the file and the fragment kept apart,
// each percent-decoded. Addresses with a scheme ("https:", "mailto:", "data:") and those to
// another host ("//host/") lead outside.
class SiteLink {
public:
    enum class Kind {
        // The page itself: "" or only a fragment.
        Page,
        Outside,
        // A file, or a folder, by its absolute path.
        File,
    };
    struct Target {
        Kind kind = Kind::Page;
        QString path;
        bool hasFragment = false;
        QString fragment;
    };

    // page is the absolute path of the page the address is written in, root the site's
    // folder; base the page's <base href> when the address follows it.
    static Target resolve(const QString& url, const QString& page, const QString& root,
                          const QString& base = {});
    // Whether the address starts with a scheme or "//".
    static bool outside(const QString& url);
};
