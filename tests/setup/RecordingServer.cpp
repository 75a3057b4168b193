/*
 * Runs a DDE server on its own thread, logging each command under a mutex before the policy
 * answers it.
 */
#include "RecordingServer.h"

#include <QMutexLocker>

RecordingServer::RecordingServer(const QString& service, Policy policy) {
    m_server = new DdeServer(service, service, [this, policy](const QString& command) {
        {
            QMutexLocker lock(&m_mutex);
            m_commands.append(command);
        }
        return policy(command);
    });
    m_server->moveToThread(&m_thread);
    m_thread.start();
    // Blocking until Listen has run means m_listening is final when the constructor returns.
    QMetaObject::invokeMethod(
        m_server,
        [this] {
            QString error;
            m_listening = m_server->Listen(error);
        },
        Qt::BlockingQueuedConnection);
}

RecordingServer::~RecordingServer() {
    // The server is deleted on its own thread, while that thread's event loop still runs to take
    // the call.
    QMetaObject::invokeMethod(
        m_server, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QStringList RecordingServer::Commands() const {
    QMutexLocker lock(&m_mutex);
    return m_commands;
}
