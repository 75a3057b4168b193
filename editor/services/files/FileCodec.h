#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// How a document's bytes map to characters. A file that is strictly valid UTF-8 is read as
// UTF-8 (keeping a byte-order mark if it had one); anything else is read as Windows-1252 with
// every byte value kept, so writing back what was read gives the same bytes.
enum class Encoding { Utf8, Utf8WithBom, Windows1252 };

struct DecodedText {
    QString text;
    Encoding encoding = Encoding::Utf8;
};

class FileCodec {
public:
    static DecodedText decode(const QByteArray& bytes);
    // How decode() would read the bytes, without decoding them.
    static Encoding encodingOf(const QByteArray& bytes);
    // Empty when the text holds a character the encoding cannot represent.
    static std::optional<QByteArray> encode(const QString& text, Encoding encoding);
};
