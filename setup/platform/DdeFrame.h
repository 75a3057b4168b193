#pragma once

#include <QByteArray>
#include <optional>

// One message of our DDE stand-in. Conversations run over a local stream socket and every
// message, in both directions, is one frame:
//
//   bytes 0-3  length N of what follows, unsigned, big endian (1 <= N <= MaxLength)
//   byte  4    type
//   bytes 5..  payload, UTF-8 text without a terminating NUL
//
// Client to server:
//   'C' topic    open a conversation on the topic; must be the first frame
//   'X' command  execute the command text
// Server to client, exactly one answer per client frame, in order:
//   'A'          acknowledged: the conversation is open or the command succeeded
//   'N' reason   refused, with a reason for people reading logs
//
// A peer that sends anything else, or a length out of range, is disconnected.
class DdeFrame {
public:
    static constexpr char Connect = 'C';
    static constexpr char Execute = 'X';
    static constexpr char Ack = 'A';
    static constexpr char Refuse = 'N';
    // Commands are short; the limit keeps a misbehaving peer from making us buffer without end.
    static constexpr quint32 MaxLength = 1024 * 1024;

    char type = 0;
    QByteArray payload;

    QByteArray Encode() const;

    // Removes one whole frame from the front of buffer. Empty when more bytes are needed;
    // sets malformed when the buffer cannot start a valid frame.
    static std::optional<DdeFrame> Take(QByteArray& buffer, bool& malformed);
};
