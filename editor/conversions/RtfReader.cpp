#include "RtfReader.h"

#include "RtfInterpreter.h"

#include <string_view>

bool RtfReader::isRtf(const QByteArray& bytes) {
    // ASCII white space only: tab, line feed, vertical tab, form feed, carriage return, blank.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype start = 0;
    while (start < bytes.size() && blank(bytes[start])) {
        ++start;
    }
    return QByteArrayView(bytes).sliced(start).startsWith("{\\rtf");
}

FormattedText RtfReader::read(const QByteArray& bytes) {
    return RtfInterpreter(
               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .read();
}
