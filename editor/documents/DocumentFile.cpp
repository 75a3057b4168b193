/*
 * Joins FileBytes, which moves raw bytes, to FileCodec, which turns them into text and back; each
 * failure comes back as a message in the result.
 */
#include "DocumentFile.h"

#include "services/files/FileBytes.h"

DocumentFile::ReadResult DocumentFile::read(const QString& path) {
    ReadResult result;
    QByteArray bytes;
    if (result.error = FileBytes::read(path, bytes); !result.error.isEmpty()) {
        return result;
    }
    DecodedText decoded = FileCodec::decode(bytes);
    result.ok = true;
    result.text = std::move(decoded.text);
    result.encoding = decoded.encoding;
    return result;
}

DocumentFile::WriteResult DocumentFile::write(const QString& path, const QString& text,
                                              Encoding& encoding) {
    WriteResult result;
    std::optional<QByteArray> bytes = FileCodec::encode(text, encoding);
    Encoding written = encoding;
    if (!bytes) {
        written = Encoding::Utf8;
        bytes = FileCodec::encode(text, written);
        // Set before the write is tried, so it counts only when ok is true as well.
        result.switchedToUtf8 = true;
    }
    if (!bytes) {
        result.error = QStringLiteral("The text holds characters that cannot be written.");
        return result;
    }
    if (result.error = FileBytes::write(path, *bytes); !result.error.isEmpty()) {
        return result;
    }
    // Changed only after the write has succeeded: a failed save leaves the caller's encoding, say
    // Windows-1252, as it was for the next try.
    encoding = written;
    result.ok = true;
    return result;
}
