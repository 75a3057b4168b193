/*
 * Runs the client side of a conversation over a blocking local socket. Initialize must succeed
 * before Connect, and Connect before Execute. Connect and Execute both go through Transact, which
 * sends one frame and waits for its answer.
 */
#include "DdeClient.h"

#include "DdeEndpoint.h"
#include "DdeFrame.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

DdeClient::DdeClient(int timeoutMs) : m_timeoutMs(timeoutMs) {}

DdeClient::~DdeClient() {
    Uninitialize();
}

// Opens no connection; it only makes sure the private socket folder exists.
bool DdeClient::Initialize() {
    m_initialized = DdeEndpoint::SocketFolder(m_lastError).has_value();
    return m_initialized;
}

void DdeClient::Uninitialize() {
    Disconnect();
    m_initialized = false;
}

bool DdeClient::Connect(const QString& service, const QString& topic) {
    Disconnect();
    if (!m_initialized) {
        m_lastError = QStringLiteral("not initialised");
        return false;
    }
    const auto path = DdeEndpoint::SocketPath(service, m_lastError);
    if (!path) {
        return false;
    }
    // Reaching the socket and having the topic accepted share one time-out: together they are
    // one transaction, and no transaction may hold setup up for longer.
    const QDeadlineTimer deadline(m_timeoutMs);
    m_socket = std::make_unique<QLocalSocket>();
    m_socket->connectToServer(*path);
    if (!m_socket->waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        m_lastError = m_socket->errorString();
        m_socket.reset();
        return false;
    }
    // After a refusal the socket is still open, so it is closed here; after a time-out Transact
    // has already done so and the second Disconnect changes nothing.
    if (!Transact(DdeFrame::Connect, topic.toUtf8(), deadline)) {
        Disconnect();
        return false;
    }
    return true;
}

void DdeClient::Disconnect() {
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
    // Leftover bytes would otherwise be read as the first answer of the next conversation.
    m_received.clear();
}

bool DdeClient::Execute(const QString& command) {
    if (!m_socket) {
        m_lastError = QStringLiteral("no conversation");
        return false;
    }
    return Transact(DdeFrame::Execute, command.toUtf8(), QDeadlineTimer(m_timeoutMs));
}

// True only for an acknowledgement. A refusal leaves the connection open, so further commands can
// follow a refused one; a time-out or malformed answer closes it.
bool DdeClient::Transact(char type, const QByteArray& payload, const QDeadlineTimer& deadline) {
    m_socket->write(DdeFrame{type, payload}.Encode());
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
            m_lastError = QStringLiteral("no answer in time");
            Disconnect();
            return false;
        }
    }
    for (;;) {
        bool malformed = false;
        // An answer may arrive in pieces, so the buffer is tried again after each read.
        if (const auto answer = DdeFrame::Take(m_received, malformed)) {
            if (answer->type == DdeFrame::Ack) {
                return true;
            }
            m_lastError = answer->type == DdeFrame::Refuse ? QString::fromUtf8(answer->payload)
                                                           : QStringLiteral("unknown answer");
            return false;
        }
        if (malformed) {
            m_lastError = QStringLiteral("malformed answer");
            Disconnect();
            return false;
        }
        // The deadline covers the whole exchange, so a slow trickle of bytes can't extend it: if
        // the first piece takes 600 of 1000 ms, 400 remain for the rest.
        if (deadline.hasExpired() ||
            !m_socket->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            m_lastError = QStringLiteral("no answer in time");
            Disconnect();
            return false;
        }
        m_received.append(m_socket->readAll());
    }
}
