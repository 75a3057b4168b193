/*
 * Runs the DDE client and server against each other over Unix domain sockets, and each of them
 * against a badly behaved peer built from raw socket calls. A service name becomes a socket file
 * in a private folder, where the server listens and the client connects, names a topic and then
 * sends commands. The tests that touch sockets create a SetupTestEnvironment first, because the
 * socket path lies below its root.
 */
#include "DdeClient.h"
#include "DdeEndpoint.h"
#include "DdeFrame.h"
#include "DdeServer.h"
#include "RecordingServer.h"
#include "SetupTestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The braces zero the whole structure, so a path shorter than sun_path ends in a zero byte.
sockaddr_un Address(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::copy(native.begin(), native.end(), address.sun_path);
    return address;
}

// Leaves a socket file behind with nobody listening, as a crashed server does.
void MakeStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = Address(path);
    // bind creates the file and close does not remove it, so another bind to this path fails with
    // EADDRINUSE until the file is unlinked.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Gives an empty string when there is no path; the error text is dropped.
QString SocketPath(const QString& service) {
    QString error;
    return DdeEndpoint::SocketPath(service, error).value_or(QString());
}

TEST(DdeLayerTest, SocketFolderIsPrivateAndLiesInTheRuntimeFolder) {
    SetupTestEnvironment env;
    const QString path = SocketPath(QStringLiteral("PROGMAN"));
    EXPECT_EQ(path, env.Root() + QStringLiteral("/run/dde/PROGMAN"));
    // Qt gives owner, user, group and others one hexadecimal digit each, so 0x0077 covers group
    // and others.
    EXPECT_EQ(QFileInfo(env.Root() + QStringLiteral("/run/dde")).permissions() & 0x0077, 0);
}

TEST(DdeLayerTest, FolderOpenToOthersIsRefusedByBothEnds) {
    SetupTestEnvironment env;
    // Has to succeed while the folder is still private, so that the refusals below come from the
    // mode 0755.
    ASSERT_FALSE(SocketPath(QStringLiteral("PROGMAN")).isEmpty());
    ::chmod(QFile::encodeName(env.Root() + QStringLiteral("/run/dde")).constData(), 0755);
    DdeClient client(500);
    EXPECT_FALSE(client.Initialize());
    EXPECT_FALSE(RecordingServer().IsListening());
}

TEST(DdeLayerTest, ServiceNamesAreOneSafeFileName) {
    for (const char* bad : {"", "..", "../x", "a/b", "a b", ".hidden"}) {
        EXPECT_FALSE(DdeEndpoint::IsValidService(QString::fromUtf8(bad))) << bad;
    }
    EXPECT_TRUE(DdeEndpoint::IsValidService(QStringLiteral("PROGMAN")));
}

// Opens a conversation with PROGMAN on topic, sends command and tells whether it was taken.
bool SendOne(const QString& topic, const QString& command) {
    DdeClient client(1000);
    return client.Initialize() && client.Connect(QStringLiteral("PROGMAN"), topic) &&
           client.Execute(command);
}

TEST(DdeLayerTest, StaleSocketIsReplaced) {
    SetupTestEnvironment env;
    MakeStaleSocket(SocketPath(QStringLiteral("PROGMAN")));
    RecordingServer server;
    ASSERT_TRUE(server.IsListening());
    // The topic is in lower case here and in capitals in other tests; the server takes both.
    EXPECT_TRUE(SendOne(QStringLiteral("progman"), QStringLiteral("[ShowGroup(A,1)]")));
    EXPECT_EQ(server.Commands(), QStringList{QStringLiteral("[ShowGroup(A,1)]")});
}

TEST(DdeLayerTest, RunningServerIsNotDisplaced) {
    SetupTestEnvironment env;
    RecordingServer first;
    ASSERT_TRUE(first.IsListening());
    // The socket file exists as in the stale case, but here somebody listens on it, so the
    // newcomer has to give way.
    RecordingServer second;
    EXPECT_FALSE(second.IsListening());
    EXPECT_TRUE(SendOne(QStringLiteral("PROGMAN"), QStringLiteral("x")));
    EXPECT_EQ(first.Commands().size(), 1);
}

TEST(DdeLayerTest, UnknownTopicAndRefusedCommandFail) {
    SetupTestEnvironment env;
    RecordingServer server(QStringLiteral("PROGMAN"), [](const QString& command) {
        return DdeServer::Reply{command == QStringLiteral("good"), QStringLiteral("bad command")};
    });
    DdeClient client(1000);
    ASSERT_TRUE(client.Initialize());
    EXPECT_FALSE(client.Connect(QStringLiteral("PROGMAN"), QStringLiteral("OTHER")));
    // Even a command the server would take fails here, since the refused topic left no
    // conversation open.
    EXPECT_FALSE(client.Execute(QStringLiteral("good")));
    ASSERT_TRUE(client.Connect(QStringLiteral("PROGMAN"), QStringLiteral("PROGMAN")));
    EXPECT_FALSE(client.Execute(QStringLiteral("bad")));
    EXPECT_EQ(client.LastError(), QStringLiteral("bad command"));
    // A refused command does not end the conversation: the next one still goes through.
    EXPECT_TRUE(client.Execute(QStringLiteral("good")));
}

} // namespace

namespace {

// A server whose queue of waiting connections is full (a listen backlog of 0 and one peer
// already waiting) until it takes that peer after delayMs; after that it reads nothing and
// answers nothing, as a hung server does.
class SlowServer {
public:
    SlowServer(const QString& path, int delayMs) {
        const sockaddr_un address = Address(path);
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 0);
        // This peer fills the queue, so the client under test has to wait in connect until the
        // thread accepts. It is non-blocking so that the constructor cannot hang on it.
        m_waiting = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::fcntl(m_waiting, F_SETFL, O_NONBLOCK);
        ::connect(m_waiting, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        m_taker = std::thread([this, delayMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            m_taken = ::accept(m_listener, nullptr, nullptr);
        });
    }
    ~SlowServer() {
        // The join comes first because the thread uses m_listener and writes m_taken, which the
        // loop then reads and closes.
        m_taker.join();
        for (const int fd : {m_taken, m_waiting, m_listener}) {
            ::close(fd);
        }
    }

private:
    int m_listener;
    int m_waiting;
    int m_taken = -1;
    std::thread m_taker;
};

TEST(DdeLayerTest, ConnectingAndTheTopicShareOneTimeOut) {
    SetupTestEnvironment env;
    constexpr int TimeoutMs = 1000;
    SlowServer server(SocketPath(QStringLiteral("PROGMAN")), TimeoutMs * 7 / 10);
    DdeClient client(TimeoutMs);
    ASSERT_TRUE(client.Initialize());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(client.Connect(QStringLiteral("PROGMAN"), QStringLiteral("PROGMAN")));
    EXPECT_EQ(client.LastError(), QStringLiteral("no answer in time"));
    // Connecting uses up about 700 ms of the 1000, which leaves about 300 for the topic's answer.
    // A fresh time-out for the topic would end near 1700 ms, so the limit of 1300 tells the two
    // apart.
    EXPECT_LT(clock.elapsed(), TimeoutMs * 13 / 10);
}

} // namespace

namespace {

TEST(DdeLayerTest, AClientThatNeverReadsItsAnswersIsDropped) {
    SetupTestEnvironment env;
    RecordingServer server(QStringLiteral("PROGMAN"), [](const QString&) {
        return DdeServer::Reply{false, QString(500, QLatin1Char('r'))};
    });
    ASSERT_TRUE(server.IsListening());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = Address(SocketPath(QStringLiteral("PROGMAN")));
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Bounds a blocked send to ten seconds: if the server stops reading without dropping the
    // client, send fails with EAGAIN and the last check fails instead of the test hanging.
    const timeval patience{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    // Gives 0, or the error that ended the sending.
    const auto sendAll = [fd](const QByteArray& bytes) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed
            // connection show up as EPIPE instead of a SIGPIPE that would end the test program.
            const ssize_t n = ::send(fd, bytes.constData() + sent,
                                     static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) {
                return n < 0 ? errno : EIO;
            }
            sent += n;
        }
        return 0;
    };
    // The conversation is opened with a hand-encoded frame, and nothing is ever received on fd, so
    // the answers pile up on the server's side.
    ASSERT_EQ(sendAll(DdeFrame{DdeFrame::Connect, "PROGMAN"}.Encode()), 0);
    QByteArray batch;
    for (int i = 0; i < 1000; ++i) {
        batch += DdeFrame{DdeFrame::Execute, "[x]"}.Encode();
    }
    // Each batch earns about 500 kB of answers; 64 batches would be 32 MB.
    int error = 0;
    for (int round = 0; round < 64 && error == 0; ++round) {
        error = sendAll(batch);
    }
    // Which of the two errors arrives depends on how the connection was torn down. An error of 0
    // would mean that all 64 batches were taken without the client being dropped.
    EXPECT_TRUE(error == EPIPE || error == ECONNRESET) << std::strerror(error);
    ::close(fd);
}

} // namespace
