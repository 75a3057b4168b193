#include "livepreview/LivePath.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <optional>

namespace {

int escapeDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The bytes a segment's percent-escapes stand for; nothing when an escape is broken or stands
// for a separator or a NUL, which a path on disk would read as something the address did not say.
std::optional<QByteArray> decodeSegment(QByteArrayView raw) {
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            out += raw[i];
            continue;
        }
        if (i + 2 >= raw.size()) {
            return std::nullopt;
        }
        const int hi = escapeDigit(raw[i + 1]);
        const int lo = escapeDigit(raw[i + 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '/' || c == '\\' || c == '\0') {
            return std::nullopt;
        }
        out += c;
        i += 2;
    }
    return out;
}

} // namespace

QString LivePath::newToken() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString token;
    for (quint32 w : words) {
        token += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    }
    return token;
}

bool LivePath::isToken(QByteArrayView segment) {
    if (segment.size() != 32) {
        return false;
    }
    for (char c : segment) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

LivePath LivePath::parse(QByteArrayView target) {
    LivePath p;
    // The query (a sheet's cache-busting stamp) and a fragment are not part of the path.
    qsizetype cut = target.indexOf('?');
    const qsizetype hash = target.indexOf('#');
    if (hash >= 0 && (cut < 0 || hash < cut)) {
        cut = hash;
    }
    const QByteArrayView path = cut < 0 ? target : target.first(cut);
    if (path.isEmpty() || path.front() != '/') {
        return p;
    }
    const qsizetype slash = path.indexOf('/', 1);
    const QByteArrayView token = slash < 0 ? path.sliced(1) : path.sliced(1, slash - 1);
    if (!isToken(token)) {
        return p;
    }
    p.token = QString::fromLatin1(token);
    p.kind = Kind::Refused;
    if (slash < 0) {
        return p;
    }
    QStringList segments;
    const QByteArrayView rest = path.sliced(slash + 1);
    qsizetype from = 0;
    while (from <= rest.size()) {
        qsizetype at = rest.indexOf('/', from);
        if (at < 0) {
            at = rest.size();
        }
        const QByteArrayView raw = rest.sliced(from, at - from);
        const std::optional<QByteArray> bytes = decodeSegment(raw);
        // An empty segment is a folder (at the end) or a way to an absolute path (inside).
        if (!bytes || bytes->isEmpty() || *bytes == "." || *bytes == ".." ||
            bytes->contains('\\')) {
            return p;
        }
        const QString segment = QString::fromUtf8(*bytes);
        // Bytes that are not UTF-8 would name a file other than the one they spell.
        if (segment.toUtf8() != *bytes) {
            return p;
        }
        for (QChar c : segment) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
                return p;
            }
        }
        segments << segment;
        from = at + 1;
    }
    p.relative = segments.join(QLatin1Char('/'));
    p.kind = p.relative == kEvents ? Kind::Events : Kind::File;
    return p;
}

QString LivePath::locate(const QString& folder, const QString& relative) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || relative.isEmpty()) {
        return {};
    }
    const QFileInfo info(root + QLatin1Char('/') + relative);
    const QString canonical = info.canonicalFilePath();
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (canonical.isEmpty() || !canonical.startsWith(prefix)) {
        return {};
    }
    // A folder is never listed, and a device or a pipe is never read.
    if (!QFileInfo(canonical).isFile()) {
        return {};
    }
    return canonical;
}
