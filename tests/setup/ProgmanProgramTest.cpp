/*
 * Starts the real progman program for each test, sends it setup's group commands and checks the
 * menu files that result. CreateGroup comes first in each test, since it also waits until the
 * program accepts conversations. The second test then starves the running program of file
 * descriptors and checks that it goes on serving.
 */
#include "CProgManDde.h"
#include "CSetupApp.h"
#include "DesktopMenu.h"
#include "IdleFlood.h"
#include "LoweredFileLimit.h"
#include "ScriptedSetupUi.h"
#include "SetupTestEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The progman program itself, started in the test's own runtime and menu folders.
class ProgmanProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Passes the program's error output through to that of the test.
        progman.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        progman.start(QStringLiteral(PROGMAN_PROGRAM), {});
        ASSERT_TRUE(progman.waitForStarted());
    }
    void TearDown() override {
        progman.terminate();
        // Waits for the program to end, so that it is gone before its QProcess and the folders are
        // destroyed.
        progman.waitForFinished();
    }

    // Setup's group step, as often as it takes progman to start listening.
    bool CreateGroup(const QString& destination) {
        CProgManDde dde(2000);
        CSetupApp app(ui, dde, env.SetupProgram(), env.Root());
        // A started process need not be listening yet, so up to 100 tries are made 20 ms apart,
        // about two seconds of waiting.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (dde.Connect()) {
                // This conversation was only a probe, so it is closed before the app uses the same
                // dde.
                dde.Disconnect();
                return app.CreateProgramGroup(destination);
            }
            QThread::msleep(20);
        }
        return false;
    }

    SetupTestEnvironment env;
    ScriptedSetupUi ui;
    QProcess progman;
};

TEST_F(ProgmanProgramTest, SetupTwiceLeavesOneGroupWithThreeItems) {
    ASSERT_TRUE(CreateGroup(env.Root() + QStringLiteral("/MY APPS/")));
    // The same folder without the slash at the end must replace the group, leaving three entries
    // and not six.
    ASSERT_TRUE(CreateGroup(env.Root() + QStringLiteral("/MY APPS")));
    const QStringList entries =
        QDir(env.DataHome() + QStringLiteral("/applications")).entryList(QDir::Files);
    EXPECT_EQ(entries.size(), 3);
    EXPECT_EQ(QDir(env.ConfigHome() + QStringLiteral("/menus/applications-merged"))
                  .entryList(QDir::Files)
                  .size(),
              1);
    QFile help(env.DataHome() + QStringLiteral("/applications/") +
               DesktopMenu::GroupKey(QStringLiteral("QUARN")) + QStringLiteral("-3.desktop"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(help.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Name=QUARN Help\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=WINHELP QUARN.HLP\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Path=%1/MY APPS\n").arg(env.Root())));
}

TEST_F(ProgmanProgramTest, RunningOutOfDescriptorsKeepsTheSocketAndTheServiceGoesOn) {
    ASSERT_TRUE(CreateGroup(env.Root() + QStringLiteral("/QUARN")));
    // Lowered only now, when the program has started and is known to listen.
    LoweredFileLimit limit(static_cast<pid_t>(progman.processId()), 16);
    ASSERT_TRUE(limit.lowered());
    const QString path = env.Root() + QStringLiteral("/run/dde/PROGMAN");
    {
        constexpr int Flood = 100;
        IdleFlood flood(path, Flood);
        ASSERT_EQ(flood.opened(), Flood);
        // Waits up to ten seconds, 500 times 20 ms, for half of the flood to be closed.
        for (int wait = 0; wait < 500 && flood.closedByServer() < Flood / 2; ++wait) {
            QThread::msleep(20);
        }
        EXPECT_GE(flood.closedByServer(), Flood / 2);
        EXPECT_TRUE(QFileInfo::exists(path));
        // Even with every descriptor taken a conversation is opened, in place of an idle one.
        CProgManDde dde(2000);
        EXPECT_TRUE(dde.Connect());
    }
    // The flood is gone by now, but the limit still holds.
    EXPECT_TRUE(CreateGroup(env.Root() + QStringLiteral("/QUARN")));
    EXPECT_TRUE(limit.restore());
}

} // namespace
