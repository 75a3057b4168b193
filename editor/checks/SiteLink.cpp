#include "SiteLink.h"

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>

namespace {

QString percentDecodedPart(const QString& s) {
    if (!s.contains(QLatin1Char('%'))) {
        return s;
    }
    return QString::fromUtf8(QByteArray::fromPercentEncoding(s.toUtf8()));
}

// The absolute path that a path part leads to from the folder `from`: one starting with "/"
// from the site's folder, and never above it then, as a server stops there.
QString joinedInSite(const QString& path, const QString& from, const QString& root) {
    if (path.startsWith(QLatin1Char('/'))) {
        const QString inSite = QDir::cleanPath(path);
        // "/.." stays at the site's top, as a browser keeps it at the host's.
        QString rooted = inSite;
        while (rooted.startsWith(QLatin1String("/.."))) {
            rooted = rooted.mid(3);
        }
        return QDir::cleanPath(root + QLatin1Char('/') + rooted);
    }
    return QDir::cleanPath(from + QLatin1Char('/') + path);
}

} // namespace

bool SiteLink::outside(const QString& url) {
    if (url.startsWith(QLatin1String("//")) || url.startsWith(QLatin1String("\\\\"))) {
        return true;
    }
    // A scheme: a letter, then letters, digits, "+", "-" or ".", up to a colon.
    if (url.isEmpty() || !(url[0].isLetter() && url[0].unicode() < 0x80)) {
        return false;
    }
    for (qsizetype i = 1; i < url.size(); ++i) {
        const char16_t c = url[i].unicode();
        if (c == ':') {
            return true;
        }
        const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!schemeChar) {
            return false;
        }
    }
    return false;
}

SiteLink::Target SiteLink::resolve(const QString& written, const QString& page, const QString& root,
                                   const QString& base) {
    Target target;
    // Browsers read a backslash as a slash and drop tabs and line breaks inside an address.
    QString url = written;
    url.replace(QLatin1Char('\\'), QLatin1Char('/'));
    url.remove(QLatin1Char('\t'));
    url.remove(QLatin1Char('\n'));
    url.remove(QLatin1Char('\r'));
    if (outside(url)) {
        target.kind = Kind::Outside;
        return target;
    }
    const qsizetype hash = url.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        target.hasFragment = true;
        target.fragment = percentDecodedPart(url.mid(hash + 1));
        url.truncate(hash);
    }
    const qsizetype query = url.indexOf(QLatin1Char('?'));
    if (query >= 0) {
        url.truncate(query);
    }
    // Only a fragment, a query or nothing: the page itself, whatever its base says.
    if (url.isEmpty()) {
        return target;
    }
    const QString pageFolder = page.left(page.lastIndexOf(QLatin1Char('/')));
    QString from = pageFolder;
    if (!base.isEmpty()) {
        if (outside(base)) {
            target.kind = Kind::Outside;
            return target;
        }
        // The base's folder: the base itself when it ends with "/", else the one it is in.
        QString b = base;
        b.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const qsizetype cut = b.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        if (cut >= 0) {
            b.truncate(cut);
        }
        b = percentDecodedPart(b);
        const QString resolved = joinedInSite(b, pageFolder, root);
        from = b.isEmpty() || b.endsWith(QLatin1Char('/'))
                   ? resolved
                   : resolved.left(resolved.lastIndexOf(QLatin1Char('/')));
    }
    target.kind = Kind::File;
    target.path = joinedInSite(percentDecodedPart(url), from, root);
    return target;
}
