#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

// A browser's side of the live preview's server, on a real loopback socket. The server runs in
// the test's own thread, so the client never blocks on its socket: it waits by running events.
struct LiveClient {
    QTcpSocket socket;
    QByteArray received;

    LiveClient() {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { received += socket.readAll(); });
    }
    bool connectTo(quint16 port, const QHostAddress& address = QHostAddress::LocalHost) {
        socket.connectToHost(address, port);
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; },
                               5000);
    }
    // Waits for the server to close the connection; false if it did not within ms.
    bool waitClosed(int ms = 5000) {
        const bool closed = QTest::qWaitFor(
            [&] { return socket.state() == QAbstractSocket::UnconnectedState; }, ms);
        received += socket.readAll();
        return closed;
    }
    bool waitFor(const QByteArray& text, int ms = 5000) {
        return QTest::qWaitFor([&] { return received.contains(text); }, ms);
    }
    // Sends request and gives what came back until the server closed the connection.
    static QByteArray exchange(quint16 port, const QByteArray& request,
                               const QHostAddress& address = QHostAddress::LocalHost) {
        LiveClient c;
        if (!c.connectTo(port, address)) {
            return "(no connection)";
        }
        c.socket.write(request);
        if (!c.waitClosed()) {
            return "(not closed) " + c.received;
        }
        return c.received;
    }
};
