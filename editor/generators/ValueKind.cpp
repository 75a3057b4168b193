/*
 * Classifies an attribute value by searching it for marker strings, kind by kind, and returning
 * the first kind with a hit. The one-argument of() searches the lists of markers() in exact letter
 * case; the three-argument one searches those of current_markers() in any case, then falls back on
 * the tag and attribute. The current lists are built from the classic ones, so a marker added to
 * markers() changes both results.
 */
#include "ValueKind.h"

// The lists are handed out by reference, so they are static and outlive the call; None needs an
// empty static list for the same reason.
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
    // Covers ".html" as well, since a marker may match in the middle of a value.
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

// "photo.gif.htm" gives Picture, because Picture is tried before Html. "photo.JPG" gives None here
// but Picture in the other overload.
ValueKind::Kind ValueKind::of(const QString& value) {
    for (const Kind kind : {Link, Picture, Sound, Html}) {
        for (const QString& marker : markers(kind)) {
            if (value.contains(marker)) {
                return kind;
            }
        }
    }
    return None;
}

const QStringList& ValueKind::current_markers(Kind kind) {
    static const QStringList none;
    static const QStringList link =
        markers(Link) + QStringList{QStringLiteral("https://"), QStringLiteral("mailto:")};
    static const QStringList picture =
        markers(Picture) + QStringList{QStringLiteral(".png"), QStringLiteral(".webp"),
                                       QStringLiteral(".svg"), QStringLiteral(".avif"),
                                       QStringLiteral(".ico")};
    static const QStringList sound =
        markers(Sound) + QStringList{QStringLiteral(".mp3"),  QStringLiteral(".ogg"),
                                     QStringLiteral(".oga"),  QStringLiteral(".m4a"),
                                     QStringLiteral(".opus"), QStringLiteral(".flac")};
    switch (kind) {
    case Link:
        return link;
    case Picture:
        return picture;
    case Sound:
        return sound;
    case Html:
        return markers(Html);
    case None:
        break;
    }
    return none;
}

ValueKind::Kind ValueKind::of(const QString& value, const QString& tag, const QString& attribute) {
    for (const Kind kind : {Link, Picture, Sound, Html}) {
        for (const QString& marker : current_markers(kind)) {
            if (value.contains(marker, Qt::CaseInsensitive)) {
                return kind;
            }
        }
    }
    // Reached when no marker matched: "photo?id=5" in the src of an img is a Picture, and so is an
    // empty src, while "page.htm" there has already returned Html.
    if (attribute == QLatin1String("src") && tag == QLatin1String("img")) {
        return Picture;
    }
    if (attribute == QLatin1String("src") && tag == QLatin1String("audio")) {
        return Sound;
    }
    return None;
}
