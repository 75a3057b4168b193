#include "DdeServer.h"

#include "DdeEndpoint.h"
#include "DdeFrame.h"
#include "LocalListener.h"

#include <QFile>
#include <QLocalSocket>
#include <unistd.h>

namespace {
// How long a possibly running server gets to answer before its socket counts as stale.
constexpr int ProbeTimeoutMs = 1000;
// A refusal's reason is for people reading logs; it may quote the command, which can be long.
constexpr qsizetype MaxReasonLength = 1000;
// Answers waiting for a client that does not read them. A client that waits for each answer
// never has more than one; beyond this the client is dropped instead of buffered for ever.
constexpr qint64 MaxUnreadAnswers = 64 * 1024;
// Setup sends its commands one right after the other; a conversation that says nothing for
// this long has been forgotten by its client.
constexpr int IdleMs = 60000;
// What is read from a peer at a time. A frame is read whole before it is answered, so one
// peer holds at most one frame and this much besides.
constexpr qint64 ReadBufferSize = 64 * 1024;
} // namespace

DdeServer::DdeServer(QString service, QString topic, Handler handler, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_topic(std::move(topic)),
      m_handler(std::move(handler)), m_listener(new LocalListener(IdleMs, ReadBufferSize, this)) {
    connect(m_listener, &LocalListener::connected, this, &DdeServer::OnNewConnection);
}

DdeServer::~DdeServer() {
    // Its connections close while the conversations they are the keys of still exist.
    delete m_listener;
}

QString DdeServer::SocketPath() const {
    return m_listener->Path();
}

bool DdeServer::Listen(QString& error) {
    const auto path = DdeEndpoint::SocketPath(m_service, error);
    if (!path) {
        return false;
    }
    bool inUse = false;
    if (!m_listener->Listen(*path, error, inUse)) {
        if (!inUse) {
            return false;
        }
        QLocalSocket probe;
        probe.connectToServer(*path);
        if (probe.waitForConnected(ProbeTimeoutMs)) {
            error = QStringLiteral("a server for %1 is already running").arg(m_service);
            return false;
        }
        ::unlink(QFile::encodeName(*path).constData());
        if (!m_listener->Listen(*path, error, inUse)) {
            return false;
        }
    }
    m_listener->Start();
    return true;
}

void DdeServer::OnNewConnection(QLocalSocket* socket) {
    m_conversations.insert(socket, {});
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QLocalSocket::disconnected, this,
            [this, socket] { m_conversations.remove(socket); });
}

void DdeServer::OnReadyRead(QLocalSocket* socket) {
    // Answering can end the connection and drop its entry at once, so the entry is looked up
    // afresh for every frame.
    for (QByteArray data = socket->readAll();; data.clear()) {
        const auto it = m_conversations.find(socket);
        if (it == m_conversations.end()) {
            return;
        }
        it->buffer.append(data);
        bool malformed = false;
        const auto frame = DdeFrame::Take(it->buffer, malformed);
        if (malformed) {
            socket->disconnectFromServer();
            return;
        }
        if (!frame) {
            return;
        }
        if (!it->open) {
            if (frame->type != DdeFrame::Connect) {
                socket->disconnectFromServer();
                return;
            }
            // DDE names compare without regard to case.
            it->open = QString::fromUtf8(frame->payload).compare(m_topic, Qt::CaseInsensitive) == 0;
            if (!it->open) {
                Answer(socket, DdeFrame::Refuse, QStringLiteral("unknown topic"));
                socket->disconnectFromServer();
                return;
            }
            Answer(socket, DdeFrame::Ack);
            continue;
        }
        if (frame->type != DdeFrame::Execute) {
            socket->disconnectFromServer();
            return;
        }
        const Reply reply = m_handler(QString::fromUtf8(frame->payload));
        Answer(socket, reply.accepted ? DdeFrame::Ack : DdeFrame::Refuse, reply.reason);
    }
}

void DdeServer::Answer(QLocalSocket* socket, char type, const QString& text) {
    socket->write(DdeFrame{type, text.left(MaxReasonLength).toUtf8()}.Encode());
    socket->flush();
    if (socket->bytesToWrite() > MaxUnreadAnswers) {
        socket->abort();
    }
}
