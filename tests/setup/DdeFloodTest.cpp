/*
 * Opens three times as many idle connections as the server may hold, then checks that the surplus
 * is closed while a real command still gets through.
 */
#include "DdeClient.h"
#include "IdleFlood.h"
#include "LocalListener.h"
#include "RecordingServer.h"
#include "SetupTestEnvironment.h"

#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

bool SendOne(const QString& command) {
    DdeClient client(2000);
    return client.Initialize() &&
           client.Connect(QStringLiteral("PROGMAN"), QStringLiteral("PROGMAN")) &&
           client.Execute(command);
}

TEST(DdeFloodTest, AFloodPastTheCapDropsTheQuietestAndTheServiceGoesOn) {
    SetupTestEnvironment env;
    RecordingServer server;
    ASSERT_TRUE(server.IsListening());
    const QString path = env.Root() + QStringLiteral("/run/dde/PROGMAN");
    // Two thirds of the flood must go: with a cap of 10, for example, 30 are opened and 20 closed.
    constexpr int Flood = 3 * LocalListener::MaxConnections;
    IdleFlood flood(path, Flood);
    ASSERT_EQ(flood.opened(), Flood);
    // The server takes them in its own thread.
    for (int wait = 0; wait < 100 && flood.closedByServer() < Flood - LocalListener::MaxConnections;
         ++wait) {
        QThread::msleep(20);
    }
    EXPECT_EQ(flood.closedByServer(), Flood - LocalListener::MaxConnections);
    // The idle connections left still fill the cap, so this conversation needs one of their
    // places.
    EXPECT_TRUE(SendOne(QStringLiteral("[ShowGroup(A,1)]")));
    EXPECT_EQ(server.Commands(), QStringList{QStringLiteral("[ShowGroup(A,1)]")});
    EXPECT_TRUE(QFileInfo::exists(path));
}

} // namespace
