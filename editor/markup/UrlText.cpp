/*
 * Percent-encodes character by character: encoded() holds the rules both methods share, and its
 * second argument lists the extra characters to encode.
 */
#include "UrlText.h"

#include <QByteArray>
#include <cstring>

namespace {

QString encoded(const QString& s, const char* also) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // Codes above 0x7F must be settled before strchr(), which narrows its argument to a char:
        // U+0125 would match "%", 0x25.
        const bool plain = u > 0x7F || (u > 0x20 && u != 0x7F && u != '"' && u != '<' && u != '>' &&
                                        u != '`' && !std::strchr(also, u));
        if (plain) {
            out += c;
            continue;
        }
        for (const char byte : QString(c).toUtf8()) {
            out += QString::asprintf("%%%02X", static_cast<unsigned char>(byte));
        }
    }
    return out;
}

} // namespace

QString UrlText::file(const QString& path) {
    // Encode a path once only: a second pass turns "%20" into "%2520".
    return encoded(path, "%#?:\\^|[]{}");
}

QString UrlText::address(const QString& url) {
    return encoded(url, "");
}
