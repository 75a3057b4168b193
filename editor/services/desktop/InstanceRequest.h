#pragma once

#include <QByteArray>
#include <QStringList>

// The bytes a later start of the program sends the window already running: a 4-byte
// big-endian length, then the names in UTF-8, each ended by a NUL (which no file name holds).
// They come from whatever connects to the channel's socket, so reading them takes nothing on
// trust.
class InstanceRequest {
public:
    // Anything longer than this is not a list of names.
    static constexpr quint32 kMaxPayload = 1 << 20;
    static constexpr qsizetype kHeader = 4;

    struct Read {
        enum class State {
            // More bytes are needed.
            Incomplete,
            // The length given is more than any list of names; the peer is dropped.
            Refused,
            Whole
        } state = State::Incomplete;
        QStringList names;
        // Bytes the whole request takes, header included.
        qsizetype length = 0;
    };

    static QByteArray encode(const QStringList& names);
    // Reads a request from the start of what has arrived so far.
    static Read read(const QByteArray& received);
};
