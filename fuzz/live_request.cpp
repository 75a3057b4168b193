// Any local user, and any page a browser opens, may send the live preview's server these
// bytes. A head read whole is no longer than the limit and asks for GET or HEAD; a path read
// from it never leads out of the page's folder, before or after the disk is asked.

#include "livepreview/LivePath.h"
#include "livepreview/LiveRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

// A folder with one page, inside another with one file the server must never reach.
const QString& siteFolder() {
    static QTemporaryDir root;
    static const QString site = [] {
        QDir(root.path()).mkpath(QStringLiteral("site/sub"));
        for (const char* name : {"secret.txt", "site/page.html", "site/sub/a.css"}) {
            QFile f(root.path() + QLatin1Char('/') + QLatin1String(name));
            (void)f.open(QIODevice::WriteOnly);
        }
        QFile::link(root.path() + QStringLiteral("/secret.txt"),
                    root.path() + QStringLiteral("/site/out.txt"));
        return QFileInfo(root.path() + QStringLiteral("/site")).canonicalFilePath();
    }();
    return site;
}

void checkPath(const LivePath& path) {
    if (path.kind != LivePath::Kind::File && path.kind != LivePath::Kind::Events) {
        return;
    }
    if (!LivePath::isToken(path.token.toLatin1()) || path.relative.isEmpty() ||
        path.relative.startsWith(QLatin1Char('/')) || path.relative.endsWith(QLatin1Char('/')) ||
        path.relative.contains(QLatin1Char('\\')) || path.relative.contains(QChar(0))) {
        std::abort();
    }
    for (const QString& segment : path.relative.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            std::abort();
        }
    }
    const QString found = LivePath::locate(siteFolder(), path.relative);
    if (!found.isEmpty() && !found.startsWith(siteFolder() + QLatin1Char('/'))) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray received(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The bytes as a target too, so that paths are tried without a head around them.
    checkPath(LivePath::parse(received));
    const LiveRequest request = LiveRequest::read(received);
    (void)LiveRequest::hostAllowed(received, 8080);
    if (request.verdict != LiveRequest::Verdict::Ok) {
        return 0;
    }
    if (request.headLength > received.size() || request.headLength > LiveRequest::kMaxHead ||
        (request.method != "GET" && request.method != "HEAD") || !request.target.startsWith('/')) {
        std::abort();
    }
    (void)LiveRequest::hostAllowed(request.host, 8080);
    checkPath(LivePath::parse(request.target));
    return 0;
}
