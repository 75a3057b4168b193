#include "DdeClient.h"
#include "DdeEndpoint.h"
#include "DdeServer.h"
#include "RecordingServer.h"
#include "SetupTestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Leaves a socket file behind with nobody listening, as a crashed server does.
void MakeStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::copy(native.begin(), native.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

QString SocketPath(const QString& service) {
    QString error;
    return DdeEndpoint::SocketPath(service, error).value_or(QString());
}

TEST(DdeLayerTest, SocketFolderIsPrivateAndLiesInTheRuntimeFolder) {
    SetupTestEnvironment env;
    const QString path = SocketPath(QStringLiteral("PROGMAN"));
    EXPECT_EQ(path, env.Root() + QStringLiteral("/run/dde/PROGMAN"));
    EXPECT_EQ(QFileInfo(env.Root() + QStringLiteral("/run/dde")).permissions() & 0x0077, 0);
}

TEST(DdeLayerTest, FolderOpenToOthersIsRefusedByBothEnds) {
    SetupTestEnvironment env;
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
    EXPECT_TRUE(SendOne(QStringLiteral("progman"), QStringLiteral("[ShowGroup(A,1)]")));
    EXPECT_EQ(server.Commands(), QStringList{QStringLiteral("[ShowGroup(A,1)]")});
}

TEST(DdeLayerTest, RunningServerIsNotDisplaced) {
    SetupTestEnvironment env;
    RecordingServer first;
    ASSERT_TRUE(first.IsListening());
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
    EXPECT_FALSE(client.Execute(QStringLiteral("good")));
    ASSERT_TRUE(client.Connect(QStringLiteral("PROGMAN"), QStringLiteral("PROGMAN")));
    EXPECT_FALSE(client.Execute(QStringLiteral("bad")));
    EXPECT_EQ(client.LastError(), QStringLiteral("bad command"));
    EXPECT_TRUE(client.Execute(QStringLiteral("good")));
}

} // namespace
