/*
 * Runs the real progman process and has setup's group step talk to it, then inspects the desktop
 * and menu files left on disk. The fixture starts the process before each test, and CreateGroup
 * polls until it answers. The whole step runs twice to show that repeating it adds no second group
 * and no further items.
 */
#include "CProgManDde.h"
#include "CSetupApp.h"
#include "DesktopMenu.h"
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
        progman.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child inherits the environment as it is now, so env must already have redirected the
        // folders; as a member it is constructed before SetUp runs.
        progman.start(QStringLiteral(PROGMAN_PROGRAM), {});
        ASSERT_TRUE(progman.waitForStarted());
    }
    void TearDown() override {
        progman.terminate();
        progman.waitForFinished();
    }

    // Setup's group step, as often as it takes progman to start listening.
    bool CreateGroup(const QString& destination) {
        CProgManDde dde(2000);
        CSetupApp app(ui, dde, env.SetupProgram(), env.Root());
        // Being started does not mean that progman is listening yet. The pauses between 100
        // attempts add up to about two seconds, after which the step counts as failed.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (dde.Connect()) {
                // This conversation was only a probe and is closed before the group step starts.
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
    // The same folder without its trailing separator; both spellings must lead to the same group.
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
    // The working folder is written without the trailing separator.
    EXPECT_TRUE(text.contains(QStringLiteral("Path=%1/MY APPS\n").arg(env.Root())));
}

} // namespace
