#include "FileCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

// Windows-1252 for 0x80..0x9F; the five unassigned bytes map to the C1 control of the same
// value so that no byte is lost. Every other byte is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QByteArray kBom("\xEF\xBB\xBF");

std::optional<QString> strictUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    // The decoder accepts a few forms (such as encoded surrogates) that would not survive the
    // way back; only a text that encodes to the very same bytes counts as UTF-8.
    QStringEncoder encoder(QStringConverter::Utf8);
    if (QByteArray(encoder.encode(text)) != bytes) {
        return std::nullopt;
    }
    return text;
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
        // The table is searched from character back to byte: U+20AC sits at index 0 and gives
        // 0x80. U+0081 is in the table and keeps its value, but U+0080 is not and cannot be
        // encoded.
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
    // When the bytes after the mark are malformed, control falls through to Windows-1252 with the
    // mark's three bytes kept as characters, so encoding gives them back.
    if (bytes.startsWith(kBom)) {
        if (auto text = strictUtf8(QByteArrayView(bytes).sliced(kBom.size()))) {
            return {*text, Encoding::Utf8WithBom};
        }
    } else if (auto text = strictUtf8(bytes)) {
        return {*text, Encoding::Utf8};
    }
    return {decodeWindows1252(bytes), Encoding::Windows1252};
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
    // The encoder writes no mark by default, so the one that decode left out of the text is put
    // back here.
    return encoding == Encoding::Utf8WithBom ? kBom + bytes : bytes;
}
