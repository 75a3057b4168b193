#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <memory>

class QLocalSocket;

// The client end of a DDE conversation: initialise, connect to a service and topic, execute
// command texts, disconnect, uninitialise. Every call is synchronous; a transaction that gets no
// answer within the time-out fails and ends the conversation, so that a late answer can never
// be taken for the answer to a later command.
class DdeClient {
public:
    explicit DdeClient(int timeoutMs);
    ~DdeClient();
    DdeClient(const DdeClient&) = delete;
    DdeClient& operator=(const DdeClient&) = delete;

    // Fails when the socket folder cannot be had; every later Connect then fails too.
    bool Initialize();
    void Uninitialize();

    // Fails when no server listens for the service, the server refuses the topic, or the two
    // together take longer than the time-out.
    bool Connect(const QString& service, const QString& topic);
    void Disconnect();

    // Fails when not connected, when the server refuses the command or does not answer in time.
    bool Execute(const QString& command);

    // Why the last call failed, for diagnostics.
    const QString& LastError() const { return m_lastError; }

private:
    bool Transact(char type, const QByteArray& payload, const QDeadlineTimer& deadline);

    int m_timeoutMs;
    bool m_initialized = false;
    std::unique_ptr<QLocalSocket> m_socket;
    QByteArray m_received;
    QString m_lastError;
};
