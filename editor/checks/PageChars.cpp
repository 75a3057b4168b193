/*
 * Reads names and values character by character as a browser would, replacing what may not stand
 * in them. appendRead() does one character and answers how far to move on; appendName() loops on
 * it and lowers capitals itself. plainName() tells when that work would change nothing.
 */
#include "PageChars.h"

namespace PageChars {

const char kReplacement[] = "\xEF\xBF\xBD";

// at must lie inside text.
qsizetype appendRead(QByteArrayView text, qsizetype at, QByteArray& out) {
    const auto b = static_cast<unsigned char>(text[at]);
    if (b < 0x80) {
        if (b == '\r') {
            out += '\n';
            // Taking both bytes of a CR LF keeps the LF from being read as a second line break.
            return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        }
        const bool control =
            b == 0 || (b <= 0x08) || b == 0x0B || (b >= 0x0E && b <= 0x1F) || b == 0x7F;
        out += control ? QByteArrayView(kReplacement) : text.sliced(at, 1);
        return 1;
    }
    // The text is valid UTF-8.
    const qsizetype width = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    // The lead byte's payload bits, then six from each byte after: EF BF BE gives 0xF, 0x3FF,
    // 0xFFFE, a non-character, so it is replaced.
    char32_t code = b & (width == 4 ? 0x07 : width == 3 ? 0x0F : 0x1F);
    for (qsizetype k = 1; k < width && at + k < text.size(); ++k) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    }
    const bool forbidden = (code >= 0x80 && code <= 0x9F) || (code >= 0xFDD0 && code <= 0xFDEF) ||
                           (code & 0xFFFF) == 0xFFFE || (code & 0xFFFF) == 0xFFFF;
    out += forbidden ? QByteArrayView(kReplacement) : text.sliced(at, width);
    return width;
}

// lower must already be in lower case, as only the text's side is lowered.
bool startsWithNoCase(QByteArrayView text, qsizetype at, QByteArrayView lower) {
    if (text.size() - at < lower.size()) {
        return false;
    }
    for (qsizetype k = 0; k < lower.size(); ++k) {
        if (lowered(text[at + k]) != lower[k]) {
            return false;
        }
    }
    return true;
}

void appendName(QByteArrayView text, qsizetype from, qsizetype to, QByteArray& out) {
    for (qsizetype k = from; k < to;) {
        const char c = text[k];
        if (c >= 'A' && c <= 'Z') {
            out += lowered(c);
            ++k;
        } else {
            k += appendRead(text, k, out);
        }
    }
}

bool plainName(QByteArrayView name) {
    for (const char c : name) {
        if ((c >= 'A' && c <= 'Z') || needsCare(c)) {
            return false;
        }
    }
    return true;
}

} // namespace PageChars
