#pragma once

#include <QSize>
#include <QString>

// Links, pictures and sounds as today's pages write them: lower-case names, every value
// escaped, each reference percent-encoded where a URL needs it.
//
//   <a href="http://example.com/">...</a>
//   <img src="my%20logo.png" alt="My logo" width="120" height="40">
//   <audio src="tune.ogg" controls loop></audio>
class ComponentMarkup {
public:
    // A chosen file's name or path, or an address (a shortcut's), as the page refers to it. A
    // file elsewhere on disk is named from the page's folder when the page has one, so that the
    // site still finds it once it is on a server; a page not yet saved names it by its path.
    static QString reference(const QString& chosen, bool address, const QString& pageFolder = {});
    // The start tag of a link; it ends with kLinkEnd.
    static QString link(const QString& reference);
    static inline const QString kLinkEnd = QStringLiteral("</a>");
    // A picture with its alternative text; width and height only when size is valid.
    static QString image(const QString& reference, const QString& alt, QSize size);
    // A sound the reader starts: browsers refuse to start one themselves, so it gets its
    // controls, and plays on until stopped as the classic background sound did.
    static QString sound(const QString& reference);
};
