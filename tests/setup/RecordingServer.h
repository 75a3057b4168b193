#pragma once

#include "DdeServer.h"

#include <QMutex>
#include <QStringList>
#include <QThread>

// A DDE server in a thread of its own, so that the synchronous client in the test's thread
// can talk to it. Records every command and answers with the policy.
class RecordingServer {
public:
    using Policy = std::function<DdeServer::Reply(const QString& command)>;

    explicit RecordingServer(const QString& service = QStringLiteral("PROGMAN"),
                             Policy policy = AcceptAll);
    ~RecordingServer();

    static DdeServer::Reply AcceptAll(const QString&) { return {true, {}}; }

    bool IsListening() const { return m_listening; }
    QStringList Commands() const;

private:
    QThread m_thread;
    DdeServer* m_server;
    bool m_listening = false;
    mutable QMutex m_mutex;
    QStringList m_commands;
};
