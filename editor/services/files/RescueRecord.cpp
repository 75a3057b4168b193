/*
 * Writes and parses the head of a rescue copy. read accepts only what head could have produced,
 * with the file's size matching to the byte.
 */
#include "RescueRecord.h"

namespace {

const QByteArray kMagic("Tagsmith rescue 1\n");

// A decimal number ending in a line feed at pos, which is moved past it.
std::optional<qint64> number(QByteArrayView bytes, qsizetype& pos) {
    // Without a line feed this is -1, so end <= pos refuses that case and an empty number alike.
    const qsizetype end = bytes.indexOf('\n', pos);
    // Up to 18 digits cannot overflow a qint64; the head is written without leading zeros.
    if (end <= pos || end - pos > 18 || (bytes[pos] == '0' && end - pos > 1)) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (qsizetype i = pos; i < end; ++i) {
        const char c = bytes[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    pos = end + 1;
    return value;
}

} // namespace

// For /a/b and 5 bytes, the lines after the magic are 4, /a/b and 5. The length comes before the
// path because a path may itself contain a line feed.
QByteArray RescueRecord::head(const QByteArray& target, qint64 size) {
    return kMagic + QByteArray::number(target.size()) + '\n' + target + '\n' +
           QByteArray::number(size) + '\n';
}

std::optional<RescueRecord> RescueRecord::read(QByteArrayView first, qint64 fileSize) {
    if (!first.startsWith(kMagic)) {
        return std::nullopt;
    }
    qsizetype pos = kMagic.size();
    const std::optional<qint64> pathSize = number(first, pos);
    // The 1 keeps room for the line feed, so the index below stays inside first.
    if (!pathSize || *pathSize == 0 || *pathSize > first.size() - pos - 1 ||
        first[pos + *pathSize] != '\n') {
        return std::nullopt;
    }
    RescueRecord record;
    record.target = first.sliced(pos, *pathSize).toByteArray();
    pos += *pathSize + 1;
    const std::optional<qint64> textSize = number(first, pos);
    // A file cut short or with bytes added fails the size test.
    if (!textSize || !record.target.startsWith('/') || record.target.contains('\0') ||
        *textSize != fileSize - pos) {
        return std::nullopt;
    }
    record.textOffset = pos;
    record.textSize = *textSize;
    return record;
}
