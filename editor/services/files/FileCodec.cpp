/*
 * Converts a file's bytes to text and back without losing any. decode checks for strict UTF-8
 * first and falls back to Windows-1252, which has a character for every byte; encodingOf takes the
 * same branches without building the text, so the two must change together. encode goes the other
 * way in the encoding it is given, and returns nothing when Windows-1252 has no byte for a
 * character.
 */
#include "FileCodec.h"

#include <QStringEncoder>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Windows-1252 for 0x80..0x9F; the five unassigned bytes map to the C1 control of the same
// value so that no byte is lost. Every other byte is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QByteArray kBom("\xEF\xBB\xBF");

// Well-formed UTF-8 as the standard defines it: no overlong forms, no surrogates, nothing
// above U+10FFFF. Only such bytes decode to a text that encodes back to the same bytes.
bool wellFormedUtf8(QByteArrayView bytes) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Pages are mostly ASCII: eight such bytes are passed at once.
        if (end - p >= 8) {
            std::uint64_t word = 0;
            // Copied rather than read through a cast pointer, as p need not be aligned. The mask
            // tests the top bit of each byte, so byte order does not matter.
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        // These bounds apply to the second byte alone, where overlong forms and surrogates show:
        // E0 80 80 fails because 0x80 is below 0xA0, ED A0 80 because 0xA0 is above 0x9F.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 are left out because they could only begin overlong forms.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            lo = b == 0xE0 ? 0xA0 : 0x80;
            hi = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The length is tested first so that a sequence cut off by the end is not read past it:
        // with E2 82 left, end - p is 2 and extra is 2, so it is refused.
        if (end - p <= extra || p[1] < lo || p[1] > hi) {
            return false;
        }
        for (int i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        p += extra + 1;
    }
    return true;
}

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    if (!wellFormedUtf8(bytes)) {
        return std::nullopt;
    }
    return QString::fromUtf8(bytes);
}

QString decodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : char16_t(b));
    }
    return text;
}

std::optional<QByteArray> encodeWindows1252(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *out++ = static_cast<char>(u);
            continue;
        }
        // The place in the table gives the byte: U+20AC is at 0, so it becomes 0x80, and U+0081 at
        // 1 becomes 0x81. U+0080 is not in the table and is refused.
        int found = -1;
        for (std::size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == u) {
                found = static_cast<int>(i);
                break;
            }
        }
        if (found < 0) {
            return std::nullopt;
        }
        *out++ = static_cast<char>(0x80 + found);
    }
    return bytes;
}

} // namespace

DecodedText FileCodec::decode(const QByteArray& bytes) {
    if (bytes.startsWith(kBom)) {
        if (auto text = strictUtf8(QByteArrayView(bytes).sliced(kBom.size()))) {
            return {*text, Encoding::Utf8WithBom};
        }
    } else if (auto text = strictUtf8(bytes)) {
        return {*text, Encoding::Utf8};
    }
    // Bytes that start with the mark but are not valid after it end here too, and their mark is
    // kept as three ordinary characters.
    return {decodeWindows1252(bytes), Encoding::Windows1252};
}

Encoding FileCodec::encodingOf(const QByteArray& bytes) {
    if (bytes.startsWith(kBom)) {
        if (wellFormedUtf8(QByteArrayView(bytes).sliced(kBom.size()))) {
            return Encoding::Utf8WithBom;
        }
    } else if (wellFormedUtf8(bytes)) {
        return Encoding::Utf8;
    }
    return Encoding::Windows1252;
}

std::optional<QByteArray> FileCodec::encode(const QString& text, Encoding encoding) {
    if (encoding == Encoding::Windows1252) {
        return encodeWindows1252(text);
    }
    QStringEncoder encoder(QStringConverter::Utf8);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    // The encoder writes no mark unless asked to, so it is put back here.
    return encoding == Encoding::Utf8WithBom ? kBom + bytes : bytes;
}
