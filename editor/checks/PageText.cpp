/*
 * Picks the encoding first and decodes only Windows-1252, so that UTF-8 bytes pass through without
 * being converted.
 */
#include "PageText.h"

#include "services/files/FileCodec.h"

QByteArray PageText::utf8(const QByteArray& bytes) {
    switch (FileCodec::encodingOf(bytes)) {
    case Encoding::Utf8:
        return bytes;
    case Encoding::Utf8WithBom:
        return bytes.mid(3);
    case Encoding::Windows1252:
        break;
    }
    return FileCodec::decode(bytes).text.toUtf8();
}
