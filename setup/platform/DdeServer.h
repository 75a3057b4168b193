#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class LocalListener;
class QLocalSocket;

// The server end of DDE conversations for one service and topic, on the socket that
// DdeEndpoint names. Each execute command is handed to the handler and its reply sent back.
// Conversations are taken by a LocalListener, so that no number of peers, idle or not, can
// stop the service. Lives in the thread of its event loop.
class DdeServer : public QObject {
    Q_OBJECT
public:
    struct Reply {
        bool accepted = false;
        QString reason; // why a command was refused
    };
    using Handler = std::function<Reply(const QString& command)>;

    DdeServer(QString service, QString topic, Handler handler, QObject* parent = nullptr);
    ~DdeServer() override;

    // Starts listening. A socket file left by a crashed server is replaced; one that a running
    // server answers on is left alone and listening fails.
    bool Listen(QString& error);
    QString SocketPath() const;

private:
    void OnNewConnection(QLocalSocket* socket);
    void OnReadyRead(QLocalSocket* socket);
    void Answer(QLocalSocket* socket, char type, const QString& text = {});

    QString m_service;
    QString m_topic;
    Handler m_handler;
    LocalListener* m_listener;
    // Per connection: bytes not yet framed, and whether the topic was accepted.
    struct Conversation {
        QByteArray buffer;
        bool open = false;
    };
    QHash<QLocalSocket*, Conversation> m_conversations;
};
