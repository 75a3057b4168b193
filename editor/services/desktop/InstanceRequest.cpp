/*
 * Packs names into one length-prefixed message and unpacks it again. read() keeps nothing between
 * calls, so while it answers Incomplete the caller must keep the bytes and pass them again from
 * the start.
 */
#include "InstanceRequest.h"

#include <QtEndian>

QByteArray InstanceRequest::encode(const QStringList& names) {
    QByteArray payload;
    for (const QString& name : names) {
        payload += name.toUtf8();
        payload += '\0';
    }
    QByteArray request(kHeader, '\0');
    // The names "a" and "bc" make a payload of 2 + 3 = 5 bytes, so the header is 00 00 00 05 and
    // the request takes 9 bytes.
    qToBigEndian(static_cast<quint32>(payload.size()), request.data());
    return request + payload;
}

InstanceRequest::Read InstanceRequest::read(const QByteArray& received) {
    Read result;
    if (received.size() < kHeader) {
        return result;
    }
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    if (length > kMaxPayload) {
        result.state = Read::State::Refused;
        return result;
    }
    if (received.size() - kHeader < static_cast<qsizetype>(length)) {
        return result;
    }
    const QByteArray payload = received.mid(kHeader, length);
    // Bytes after the last NUL end no name and are no part of the list.
    qsizetype start = 0;
    for (qsizetype end; (end = payload.indexOf('\0', start)) >= 0; start = end + 1) {
        result.names.append(QString::fromUtf8(payload.constData() + start, end - start));
    }
    result.state = Read::State::Whole;
    result.length = kHeader + length;
    return result;
}
