#include "RtfReader.h"

#include "RtfInterpreter.h"

#include <string_view>

bool RtfReader::isRtf(const QByteArray& bytes) {
    qsizetype start = 0;
    while (start < bytes.size() && QChar::isSpace(static_cast<unsigned char>(bytes[start]))) {
        ++start;
    }
    return QByteArrayView(bytes).sliced(start).startsWith("{\\rtf");
}

FormattedText RtfReader::read(const QByteArray& bytes) {
    return RtfInterpreter(
               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .read();
}
