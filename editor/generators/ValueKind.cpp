/*
 * Sorts an attribute value into a kind by searching it for fixed substrings. of walks the lists
 * that markers hands out and stops at the first hit, so the order of kinds decides when a value
 * holds markers of several.
 */
#include "ValueKind.h"

// The lists are built once and live until the program ends, so the returned reference stays valid.
// None gets an empty list.
const QStringList& ValueKind::markers(Kind kind) {
    static const QStringList none;
    static const QStringList link = {QStringLiteral("http://"),   QStringLiteral("ftp://"),
                                     QStringLiteral("gopher://"), QStringLiteral("WAIS://"),
                                     QStringLiteral("news://"),   QStringLiteral("mailto://"),
                                     QStringLiteral("file://"),   QStringLiteral("telnet://")};
    static const QStringList picture = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                        QStringLiteral(".gif"), QStringLiteral(".tiff"),
                                        QStringLiteral(".xbm"), QStringLiteral(".ps"),
                                        QStringLiteral(".mov"), QStringLiteral(".mpg"),
                                        QStringLiteral(".avi"), QStringLiteral(".bmp")};
    static const QStringList sound = {QStringLiteral(".wav"), QStringLiteral(".aiff"),
                                      QStringLiteral(".au"), QStringLiteral(".mid")};
    // Matches names in ".html" as well, since the marker may stand anywhere.
    static const QStringList html = {QStringLiteral(".htm")};
    switch (kind) {
    case Link:
        return link;
    case Picture:
        return picture;
    case Sound:
        return sound;
    case Html:
        return html;
    case None:
        break;
    }
    return none;
}

ValueKind::Kind ValueKind::of(const QString& value) {
    // For example, "a.gif.htm" is a Picture, because Picture is tried before Html.
    for (const Kind kind : {Link, Picture, Sound, Html}) {
        for (const QString& marker : markers(kind)) {
            if (value.contains(marker)) {
                return kind;
            }
        }
    }
    return None;
}
