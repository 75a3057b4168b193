/*
 * Checks the client side of the PROGMAN conversation by letting a RecordingServer take down the
 * strings that CProgManDde sends. The server has to exist before the client connects, and a
 * command succeeds only within an open conversation. The table covers the full group setup through
 * CSetupApp, and the single tests cover quoting, an absent server and one that answers too late.
 */
#include "CProgManDde.h"
#include "CSetupApp.h"
#include "ProgmanCommand.h"
#include "RecordingServer.h"
#include "RowName.h"
#include "ScriptedSetupUi.h"
#include "SetupTestEnvironment.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct CommandCase {
    const char* name;
    const char* destination;
    QStringList commands;
};

// The environment and the scripted user interface are new for every row.
class ProgramGroupCommandsTest : public ::testing::TestWithParam<CommandCase> {
protected:
    SetupTestEnvironment env;
    ScriptedSetupUi ui;
};

TEST_P(ProgramGroupCommandsTest, SendsTheSixCommandsByteForByte) {
    RecordingServer progman;
    ASSERT_TRUE(progman.IsListening());
    CProgManDde dde(2000);
    CSetupApp app(ui, dde, env.SetupProgram(), env.Root());
    // The test itself never calls Connect, so the conversation is opened on the way to the six
    // commands. The exact comparison also fixes their order: the old group is deleted before the
    // new one is made.
    EXPECT_TRUE(app.CreateProgramGroup(QString::fromUtf8(GetParam().destination)));
    EXPECT_EQ(progman.Commands(), GetParam().commands);
}

// Both arguments are passed with the quotes they should have in the command, because no quoting is
// done here.
QStringList Commands(const char* icon, const char* workDir) {
    const QString dir = QString::fromUtf8(workDir);
    return {
        QStringLiteral("[DeleteGroup(QUARN)]"),
        QStringLiteral("[CreateGroup(QUARN)]"),
        QStringLiteral("[ShowGroup(QUARN,1)]"),
        QStringLiteral("[AddItem(QUARN, QUARN, %1,, -1, -1, %2)]")
            .arg(QString::fromUtf8(icon), dir),
        QStringLiteral("[AddItem(NOTEPAD README.TXT, README, NOTEPAD.EXE,, -1, -1, %1)]").arg(dir),
        QStringLiteral("[AddItem(WINHELP QUARN.HLP, QUARN Help, WINHELP.EXE,, -1, -1, %1)]")
            .arg(dir)};
}

// A comma or a blank inside the path brings quotes, but a blank only at its start does not. A
// trailing separator is dropped, so that no double slash appears before QUARN.EXE.
INSTANTIATE_TEST_SUITE_P(
    Destinations, ProgramGroupCommandsTest,
    ::testing::Values(
        CommandCase{"Plain", "/home/user/QUARN",
                    Commands("/home/user/QUARN/QUARN.EXE", "/home/user/QUARN")},
        CommandCase{"TrailingSeparator", "/home/user/QUARN/",
                    Commands("/home/user/QUARN/QUARN.EXE", "/home/user/QUARN")},
        CommandCase{"Blank", "/home/user/MY APPS",
                    Commands("\"/home/user/MY APPS/QUARN.EXE\"", "\"/home/user/MY APPS\"")},
        CommandCase{"OnlyLeadingBlank", " /opt/q", Commands(" /opt/q/QUARN.EXE", " /opt/q")},
        CommandCase{"CommaIsQuoted", "/opt/a,b",
                    Commands("\"/opt/a,b/QUARN.EXE\"", "\"/opt/a,b\"")},
        CommandCase{"BlankAndBracket", "/opt/my (old) apps",
                    Commands("\"/opt/my (old) apps/QUARN.EXE\"", "\"/opt/my (old) apps\"")}),
    RowName<CommandCase>);

TEST(ProgManDdeTest, InjectedCommandsStayOneArgument) {
    SetupTestEnvironment env;
    RecordingServer progman;
    CProgManDde dde(2000);
    ASSERT_TRUE(dde.Connect());
    // Sent without quotes, the first )] in this path would end AddItem and the text after it would
    // be read as a DeleteGroup command.
    ASSERT_TRUE(dde.AddItem(QStringLiteral("QUARN"), QStringLiteral("QUARN"),
                            QStringLiteral("/x)][DeleteGroup(X)][/QUARN.EXE"),
                            QStringLiteral("/x)][DeleteGroup(X)][")));
    QString error;
    // The recorded string is read back by the same kind of parser a server would use, so the test
    // does not depend on how the quoting looks.
    const auto parsed = ProgmanCommand::Parse(progman.Commands().value(0), error);
    ASSERT_TRUE(parsed.has_value()) << error.toStdString();
    ASSERT_EQ(parsed->size(), 1);
    // Index 6 is the working folder, the last of the seven arguments, counting the one left empty.
    EXPECT_EQ(parsed->at(0).arguments.value(6), QStringLiteral("/x)][DeleteGroup(X)]["));
}

TEST(ProgManDdeTest, NoServerMeansNoConversation) {
    SetupTestEnvironment env;
    CProgManDde dde(500);
    // No server is created in this test, so connecting fails, and a command sent afterwards has to
    // fail as well.
    EXPECT_FALSE(dde.Connect());
    EXPECT_FALSE(dde.CreateGroup(QStringLiteral("QUARN")));
}

TEST(ProgManDdeTest, AServerThatDoesNotAnswerInTimeFails) {
    SetupTestEnvironment env;
    // The handler takes 600 milliseconds for an answer and the client waits 200, so the reply is
    // certain to be late. Connecting still works, because the handler runs only for commands.
    RecordingServer progman(QStringLiteral("PROGMAN"), [](const QString&) {
        QThread::msleep(600);
        return DdeServer::Reply{true, {}};
    });
    CProgManDde dde(200);
    ASSERT_TRUE(dde.Connect());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(dde.CreateGroup(QStringLiteral("QUARN")));
    // The limit is well above the 200 milliseconds to allow for a slow machine, yet it still shows
    // that the client gave up on its own.
    EXPECT_LT(clock.elapsed(), 1000);
    // The conversation is over: a late answer is never taken for a later command's.
    EXPECT_FALSE(dde.AddItem(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                             QStringLiteral("d")));
}

} // namespace
