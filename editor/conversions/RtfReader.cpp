#include "RtfReader.h"

// Placeholder until the reader lands: the bytes as one plain run.
bool RtfReader::isRtf(const QByteArray& bytes) {
    return bytes.trimmed().startsWith("{\\rtf");
}

FormattedText RtfReader::read(const QByteArray& bytes) {
    return {FormattedRun{QString::fromLatin1(bytes), {}, {}}};
}
