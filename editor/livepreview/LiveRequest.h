#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The head of one request a browser sends the live preview's server, read from the bytes the
// peer sent: anyone on this machine can connect, so every byte is taken as hostile. Only what
// a page needs is accepted: GET and HEAD, an origin-form target, one Host header.
class LiveRequest {
public:
    // A head longer than this is refused before it is read further.
    static constexpr qsizetype kMaxHead = 8 * 1024;

    enum class Verdict {
        Incomplete, // the head has not ended yet: wait for more bytes
        Ok,
        Malformed, // 400
        TooLarge,  // 431
        Method,    // 405: anything but GET and HEAD
    };

    Verdict verdict = Verdict::Incomplete;
    QByteArray method;
    // The request target as sent (a path beginning with "/", query included).
    QByteArray target;
    QByteArray host;
    // Bytes of the buffer the head took, its blank line included.
    qsizetype headLength = 0;

    // Reads the head at the start of bytes.
    static LiveRequest read(QByteArrayView bytes);
    // Whether host is one of the names this machine's loopback server is reached by, on
    // port: a page served from anywhere else (a name rebound to 127.0.0.1) names its own host.
    static bool hostAllowed(QByteArrayView host, quint16 port);
};
