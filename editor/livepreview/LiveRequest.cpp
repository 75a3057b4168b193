#include "livepreview/LiveRequest.h"

#include <QList>

namespace {

bool isTokenChar(char c) {
    // RFC 9110's tchar: the characters a method or a header's name is made of.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool allTokenChars(QByteArrayView s) {
    if (s.isEmpty()) {
        return false;
    }
    for (char c : s) {
        if (!isTokenChar(c)) {
            return false;
        }
    }
    return true;
}

// A target's characters are visible ASCII: a blank, a control character or a byte above 127
// would be read differently by whatever reads the path after us.
bool visibleAscii(QByteArrayView s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) {
            return false;
        }
    }
    return true;
}

LiveRequest refusal(LiveRequest::Verdict v) {
    LiveRequest r;
    r.verdict = v;
    return r;
}

} // namespace

LiveRequest LiveRequest::read(QByteArrayView bytes) {
    const qsizetype end = bytes.indexOf(QByteArrayView("\r\n\r\n"));
    if (end < 0) {
        return refusal(bytes.size() > kMaxHead ? Verdict::TooLarge : Verdict::Incomplete);
    }
    const qsizetype headLength = end + 4;
    if (headLength > kMaxHead) {
        return refusal(Verdict::TooLarge);
    }
    const QByteArrayView head = bytes.first(end);
    if (head.contains('\0')) {
        return refusal(Verdict::Malformed);
    }
    const QList<QByteArrayView> lines = [&] {
        QList<QByteArrayView> out;
        qsizetype from = 0;
        while (true) {
            const qsizetype at = head.indexOf(QByteArrayView("\r\n"), from);
            if (at < 0) {
                out << head.sliced(from);
                return out;
            }
            out << head.sliced(from, at - from);
            from = at + 2;
        }
    }();

    // The request line: METHOD SP target SP HTTP/1.x, with single blanks.
    const QByteArrayView line = lines.first();
    const qsizetype sp1 = line.indexOf(' ');
    const qsizetype sp2 = sp1 < 0 ? -1 : line.indexOf(' ', sp1 + 1);
    if (sp1 <= 0 || sp2 < 0 || line.indexOf(' ', sp2 + 1) >= 0) {
        return refusal(Verdict::Malformed);
    }
    const QByteArrayView method = line.first(sp1);
    const QByteArrayView target = line.sliced(sp1 + 1, sp2 - sp1 - 1);
    const QByteArrayView version = line.sliced(sp2 + 1);
    if (!allTokenChars(method) || (version != "HTTP/1.1" && version != "HTTP/1.0") ||
        target.isEmpty() || target.front() != '/' || !visibleAscii(target)) {
        return refusal(Verdict::Malformed);
    }

    QByteArray host;
    int hosts = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArrayView field = lines[i];
        const qsizetype colon = field.indexOf(':');
        // No folded lines, no blank before the colon: each is a way to smuggle a second
        // meaning past a reader that takes the field differently.
        if (colon <= 0 || !allTokenChars(field.first(colon))) {
            return refusal(Verdict::Malformed);
        }
        if (field.first(colon).compare(QByteArrayView("host"), Qt::CaseInsensitive) == 0) {
            ++hosts;
            host = field.sliced(colon + 1).trimmed().toByteArray();
        }
    }
    if (hosts != 1) {
        return refusal(Verdict::Malformed);
    }
    if (method != "GET" && method != "HEAD") {
        return refusal(Verdict::Method);
    }
    LiveRequest r;
    r.verdict = Verdict::Ok;
    r.method = method.toByteArray();
    r.target = target.toByteArray();
    r.host = host;
    r.headLength = headLength;
    return r;
}

bool LiveRequest::hostAllowed(QByteArrayView host, quint16 port) {
    const QByteArray suffix = ':' + QByteArray::number(port);
    for (const char* name : {"127.0.0.1", "[::1]", "localhost"}) {
        if (host.compare(QByteArray(name) + suffix, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}
