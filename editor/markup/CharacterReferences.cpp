/*
 * Decodes character references in one pass from left to right. decode() copies the stretch before
 * each ampersand, hands what stands between it and a nearby semicolon to referenceCode(), and has
 * appendCode() write the result. An ampersand that starts no known reference goes out as plain
 * text. Output is not scanned again, so "&amp;lt;" becomes "&lt;" and no further.
 */
#include "CharacterReferences.h"

namespace {

struct NamedReference {
    const char* name;
    char32_t code;
};

// The names found in pages written by hand and by word processors' HTML.
constexpr NamedReference kNamedReferences[] = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D}, {"bull", 0x2022},  {"middot", 0xB7},  {"euro", 0x20AC},  {"pound", 0xA3},
    {"yen", 0xA5},     {"cent", 0xA2},    {"sect", 0xA7},    {"para", 0xB6},    {"deg", 0xB0},
    {"plusmn", 0xB1},  {"times", 0xD7},   {"divide", 0xF7},  {"frac12", 0xBD},  {"frac14", 0xBC},
    {"frac34", 0xBE},  {"laquo", 0xAB},   {"raquo", 0xBB},   {"iexcl", 0xA1},   {"iquest", 0xBF},
    {"shy", 0xAD},     {"auml", 0xE4},    {"ouml", 0xF6},    {"uuml", 0xFC},    {"Auml", 0xC4},
    {"Ouml", 0xD6},    {"Uuml", 0xDC},    {"szlig", 0xDF},   {"eacute", 0xE9},  {"egrave", 0xE8},
    {"agrave", 0xE0},  {"aacute", 0xE1},  {"ccedil", 0xE7},  {"Eacute", 0xC9},  {"ntilde", 0xF1},
    {"oacute", 0xF3},  {"iacute", 0xED},  {"uacute", 0xFA},  {"ecirc", 0xEA},   {"ocirc", 0xF4},
    {"acirc", 0xE2}};

// The references are short: a longer run of name characters is no reference.
constexpr qsizetype kLongestReference = 32;

void appendCode(QString& out, char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        code = 0xFFFD;
    }
    // A code above 0xFFFF becomes two QChars here, a surrogate pair; a lone half given by number
    // was replaced above.
    out += QString::fromUcs4(&code, 1);
}

// The character of the reference whose text (between & and ;) is body; false when it is none
// this knows.
bool referenceCode(QStringView body, char32_t& code) {
    if (body.startsWith(QLatin1Char('#'))) {
        const bool hex =
            body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
        const QStringView digits = body.sliced(hex ? 2 : 1);
        bool ok = false;
        const qulonglong n = digits.toULongLong(&ok, hex ? 16 : 10);
        // toULongLong() itself takes a leading blank or plus sign, so "#+65" has to be turned down
        // here. The earlier tests keep front() from an empty view, as "#x" leaves.
        if (!ok || digits.isEmpty() || !digits.front().isLetterOrNumber()) {
            return false;
        }
        // Compared while still 64 bits wide: 4294967361, which is 2^32 + 65, would otherwise be
        // cut down to 'A'.
        code = n > 0x10FFFF ? 0xFFFD : static_cast<char32_t>(n);
        return true;
    }
    for (const NamedReference& n : kNamedReferences) {
        if (body == QLatin1String(n.name)) {
            code = n.code;
            return true;
        }
    }
    return false;
}

} // namespace

QString CharacterReferences::decode(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), i);
        if (amp < 0) {
            out += text.sliced(i);
            break;
        }
        out += text.sliced(i, amp - i);
        // The window counts the ampersand and the semicolon, so a body has at most 30 characters;
        // min() keeps it inside the text.
        const qsizetype semi = text.sliced(amp, std::min(kLongestReference, text.size() - amp))
                                   .indexOf(QLatin1Char(';'));
        char32_t code = 0;
        // In "a&lt;b" amp is 1 and semi 3: the body is 2 characters long and reading goes on at 5.
        // An empty body has semi 1.
        if (semi > 1 && referenceCode(text.sliced(amp + 1, semi - 1), code)) {
            appendCode(out, code);
            i = amp + semi + 1;
        } else {
            out += QLatin1Char('&');
            // Only the ampersand is passed over, so a reference inside the rejected stretch is
            // still found, as in "&x &lt;".
            i = amp + 1;
        }
    }
    return out;
}

QStringList CharacterReferences::names() {
    QStringList out;
    for (const NamedReference& n : kNamedReferences) {
        out << QLatin1String(n.name);
    }
    return out;
}
