#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Where a request's target points: the page's token, then a path inside the page's folder.
// Every form that could reach outside the folder is refused before the disk is asked, and what
// the disk then names is checked again after its links are followed.
class LivePath {
public:
    // The last segments of the address of the event stream each live page listens on. A
    // leading "__" keeps it out of the way of the pages' own files.
    static constexpr QLatin1StringView kEvents{"__live/events"};

    enum class Kind {
        NotFound, // no token, or not one of ours: 404, and nothing else said
        Refused,  // a form of path we never serve (a way out of the folder, a folder)
        File,     // relative names a file under the page's folder
        Events,   // the page's event stream
    };
    Kind kind = Kind::NotFound;
    QString token;
    // The path below the folder, decoded, its segments joined by "/": no empty, "." or ".."
    // segment, no backslash, no NUL.
    QString relative;

    // A fresh token: 128 random bits as 32 lower-case hex digits.
    static QString newToken();
    static bool isToken(QByteArrayView segment);
    // Reads target (as LiveRequest gives it).
    static LivePath parse(QByteArrayView target);
    // The canonical path of the regular file relative names below folder, or "" when there is
    // none or when its links lead out of the folder.
    static QString locate(const QString& folder, const QString& relative);
};
