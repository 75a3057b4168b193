#include "CharacterReference.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

struct NamedCharacter {
    const char* name;
    char32_t first;
    char32_t second;
};

constexpr NamedCharacter kNamedCharacters[] = {
#include "checks/NamedCharacters.inc"
};

// The longest name, "CounterClockwiseContourIntegral;".
constexpr qsizetype kLongestName = 32;

bool asciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

const NamedCharacter* namedCharacter(QByteArrayView name) {
    const auto* end = std::end(kNamedCharacters);
    const auto* found = std::lower_bound(
        std::begin(kNamedCharacters), end, name,
        [](const NamedCharacter& n, QByteArrayView key) { return QByteArrayView(n.name) < key; });
    return found != end && QByteArrayView(found->name) == name ? found : nullptr;
}

// The bytes of a code point, the way the reader of pages writes them: a value that ran past
// the 31 bits of its count (a reference of very many digits) leaves its lowest byte alone.
void appendCodePoint(QByteArray& out, std::int32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c & 0xFF);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What a numeric reference to 0 and to the C1 controls stands for: the characters of
// Windows-1252 that pages meant by them (0 when the byte is unassigned there, and kept).
constexpr char16_t kC1[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int digitOf(char c, bool hex) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (hex && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (hex && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

qsizetype numeric(QByteArrayView text, qsizetype at, QByteArray& out) {
    qsizetype i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    i += hex ? 1 : 0;
    if (i >= text.size() || digitOf(text[i], hex) < 0) {
        return 0;
    }
    // Counted in 32 bits that wrap, as the reader that pages are checked against counts.
    std::uint32_t value = 0;
    for (int d = 0; i < text.size() && (d = digitOf(text[i], hex)) >= 0; ++i) {
        value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
    }
    i += i < text.size() && text[i] == ';' ? 1 : 0;
    auto code = static_cast<std::int32_t>(value);
    if (code == 0) {
        code = 0xFFFD;
    } else if (code >= 0x80 && code <= 0x9F && kC1[code - 0x80] != 0) {
        code = kC1[code - 0x80];
    } else if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        code = 0xFFFD;
    }
    appendCodePoint(out, code);
    return i - at;
}

} // namespace

qsizetype CharacterReference::readInAttribute(QByteArrayView text, qsizetype at, QByteArray& out) {
    if (at + 1 >= text.size()) {
        return 0;
    }
    if (text[at + 1] == '#') {
        return numeric(text, at, out);
    }
    // The longest name that the text starts with.
    const NamedCharacter* best = nullptr;
    qsizetype bestLength = 0;
    for (qsizetype n = 1; n <= kLongestName && at + n < text.size(); ++n) {
        const char c = text[at + n];
        if (!asciiAlphanumeric(c) && c != ';') {
            break;
        }
        if (const NamedCharacter* found = namedCharacter(text.sliced(at + 1, n))) {
            best = found;
            bestLength = n;
        }
        if (c == ';') {
            break;
        }
    }
    if (!best) {
        return 0;
    }
    const qsizetype end = at + 1 + bestLength;
    if (text[end - 1] != ';' && end < text.size() &&
        (text[end] == '=' || asciiAlphanumeric(text[end]))) {
        return 0;
    }
    appendCodePoint(out, static_cast<std::int32_t>(best->first));
    if (best->second != 0) {
        appendCodePoint(out, static_cast<std::int32_t>(best->second));
    }
    return end - at;
}
