/*
 * Converts between frames and the bytes of a stream, which may split or join them.
 */
#include "DdeFrame.h"

#include <QtEndian>

QByteArray DdeFrame::Encode() const {
    QByteArray out(4, '\0');
    // The length counts the type byte too: a 5-byte payload gives length 6 and 10 bytes in all.
    qToBigEndian<quint32>(static_cast<quint32>(payload.size() + 1), out.data());
    out.append(type);
    out.append(payload);
    return out;
}

std::optional<DdeFrame> DdeFrame::Take(QByteArray& buffer, bool& malformed) {
    malformed = false;
    if (buffer.size() < 4) {
        return std::nullopt;
    }
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length == 0 || length > MaxLength) {
        malformed = true;
        return std::nullopt;
    }
    // An incomplete frame stays in the buffer, so the caller can append more and try again.
    if (static_cast<quint64>(buffer.size()) < 4 + static_cast<quint64>(length)) {
        return std::nullopt;
    }
    DdeFrame frame;
    frame.type = buffer.at(4);
    frame.payload = buffer.mid(5, static_cast<qsizetype>(length) - 1);
    buffer.remove(0, 4 + static_cast<qsizetype>(length));
    return frame;
}
