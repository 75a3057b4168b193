/*
 * Drives the whole setup wizard through scripted answers and checks the transcript of pages and
 * messages, the files installed and the commands the Program Manager received. A test queues its
 * answers first, starts a RecordingServer if one should be listening, and then calls Run, which
 * goes through the wizard synchronously. Single tests cover behaviour that needs its own script,
 * while the FlowCase table covers cancelled, failing and skipped paths that differ only in data.
 * Each test has its own temporary folders, so nothing carries over between them.
 */
#include "CInstallDirDlg.h"
#include "CProgManDde.h"
#include "CSetupApp.h"
#include "RecordingServer.h"
#include "RowName.h"
#include "ScriptedSetupUi.h"
#include "SetupPaths.h"
#include "SetupTestEnvironment.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Script = ScriptedSetupUi;

// These match the lines Transcript builds, the kind and then the window title, so a changed title
// breaks every test that compares them.
const QString Welcome = QStringLiteral("dialog Welcome");
const QString InstallDir = QStringLiteral("dialog Install Directory");
const QString CreateGroup = QStringLiteral("dialog Create Application Group");
const QString Success = QStringLiteral("dialog Success");

class SetupFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.MakeDistribution();
        // An empty regular file, for the row that tries to create a folder beneath it.
        QFile plain(env.Root() + QStringLiteral("/plain"));
        plain.open(QIODevice::WriteOnly);
    }

    // "%1" stands for the distribution folder, "%2" for the test's root.
    QString Expand(QString text) const {
        // With "%2\plain/QUARN\" only the marker changes; the separators stay as typed, because
        // messages must show them that way.
        return text.replace(QStringLiteral("%1"), env.Dist())
            .replace(QStringLiteral("%2"), env.Root());
    }
    // Queue every answer before calling this, since the wizard has finished when it returns.
    // InitInstance is expected to return false however the run went, so success has to be judged
    // from the transcript and the files.
    void Run() {
        CProgManDde progman(500);
        CSetupApp app(ui, progman, env.SetupProgram(), Home());
        EXPECT_FALSE(app.InitInstance());
    }
    QString Home() const { return env.Root() + QStringLiteral("/home"); }
    // Samples two of the installed files and checks only that they exist, not what they contain.
    static bool Installed(const QString& folder) {
        return QFile::exists(folder + QStringLiteral("/QUARN.EXE")) &&
               QFile::exists(folder + QStringLiteral("/QTERMDB.FON"));
    }

    SetupTestEnvironment env;
    ScriptedSetupUi ui;
};

TEST_F(SetupFlowTest, InstallsIntoTheDefaultDestinationAndCreatesTheGroup) {
    // The server must be listening before Run, because the client looks for it during the run.
    RecordingServer progman;
    ASSERT_TRUE(progman.IsListening());
    ui.QueueDialog(Script::Press(1));
    ui.QueueDialog([this](QDialog& dlg) {
        // The page offers a folder below Home as the default, with a trailing separator.
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1001"))->text(),
                  Home() + QStringLiteral("/QUARN/"));
        Script::Press(1)(dlg);
    });
    ui.QueueDialog(Script::Press(1));
    ui.QueueDialog(Script::Press(1));
    Run();
    EXPECT_EQ(ui.Transcript(), (QStringList{Welcome, InstallDir, CreateGroup, Success}));
    EXPECT_TRUE(Installed(Home() + QStringLiteral("/QUARN")));
    // An assertion rather than an expectation, because the next check indexes into the list.
    ASSERT_EQ(progman.Commands().size(), 6);
    // The trailing separator of the box is gone here: both places marked %1 take the home folder,
    // and the last argument ends in /QUARN.
    EXPECT_EQ(progman.Commands()[3],
              QStringLiteral("[AddItem(QUARN, QUARN, %1/QUARN/QUARN.EXE,, -1, -1, %1/QUARN)]")
                  .arg(Home()));
    // Setup leaves the process in the distribution folder; env restores the earlier one when the
    // test ends.
    EXPECT_EQ(QDir::currentPath(), env.Dist());
}

TEST_F(SetupFlowTest, TheDestinationBoxIsNamedForScreenReaders) {
    CInstallDirDlg dlg(ui, nullptr);
    // Asks for the name a screen reader would be given, which a label merely placed beside the box
    // does not guarantee.
    QAccessibleInterface* box =
        QAccessible::queryAccessibleInterface(dlg.findChild<QLineEdit*>(QStringLiteral("1001")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Destination Directory"));
}

TEST_F(SetupFlowTest, ForwardAndBackwardSlashesAndRunsAreAccepted) {
    ui.QueueDialog(Script::Press(1));
    ui.QueueDialog(Script::Type(env.Root() + QStringLiteral("//x\\y/QUARN\\")));
    // Button 2 skips the group, so no server is needed for this run.
    ui.QueueDialog(Script::Press(2));
    ui.QueueDialog(Script::Press(1));
    Run();
    EXPECT_TRUE(Installed(env.Root() + QStringLiteral("/x/y/QUARN")));
    EXPECT_EQ(ui.Transcript(), (QStringList{Welcome, InstallDir, CreateGroup, Success}));
}

TEST_F(SetupFlowTest, DestinationWithDoubleQuoteOrControlCharacterIsRefusedInTheDialog) {
    const QString refusal = QStringLiteral(
        "The destination directory cannot contain double quotes or control characters.");
    ui.QueueDialog(Script::Press(1));
    ui.QueueDialog([this](QDialog& dlg) {
        // Each bad text is refused while the page stays open, so a single script can try both and
        // then a good one. The transcript therefore shows the page once, followed by two refusals.
        for (const QString& bad : {QStringLiteral("/a\"b"), QStringLiteral("/a\tb")}) {
            Script::Type(bad)(dlg);
            EXPECT_TRUE(dlg.isVisible());
        }
        Script::Type(env.Root() + QStringLiteral("/MY APPS"))(dlg);
    });
    ui.QueueDialog(Script::Press(2));
    ui.QueueDialog(Script::Press(1));
    Run();
    EXPECT_EQ(ui.Transcript(),
              (QStringList{Welcome, InstallDir, refusal, refusal, CreateGroup, Success}));
    EXPECT_TRUE(Installed(env.Root() + QStringLiteral("/MY APPS")));
}

TEST_F(SetupFlowTest, BrowsePutsTheChosenFolderWithASeparatorIntoTheField) {
    ui.QueueDirectory(QStringLiteral("/opt/apps"));
    ui.QueueDialog(Script::Press(1));
    ui.QueueDialog([](QDialog& dlg) {
        Script::Press(1002)(dlg);
        EXPECT_EQ(dlg.findChild<QLineEdit*>(QStringLiteral("1001"))->text(),
                  QStringLiteral("/opt/apps/"));
        // Focus is only demanded when the window is active, since a widget has no focus in an
        // inactive window.
        EXPECT_TRUE(dlg.findChild<QLineEdit*>(QStringLiteral("1001"))->hasFocus() ||
                    !dlg.isActiveWindow());
        Script::Press(2)(dlg);
    });
    const QString cwd = QDir::currentPath();
    Run();
    // The chooser starts from what the box held when the button was pressed, here the untouched
    // default.
    EXPECT_EQ(ui.chooserStarts, QStringList{Home() + QStringLiteral("/QUARN/")});
    EXPECT_EQ(ui.Transcript(),
              (QStringList{Welcome, InstallDir, QStringLiteral("directory Select Directory")}));
    // Browsing and then leaving must not move the process to another folder.
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(SetupFlowTest, BrowseWithoutACurrentDirectoryCountsAsCancelled) {
    const QString gone = env.Root() + QStringLiteral("/gone");
    QDir().mkpath(gone);
    ASSERT_TRUE(SetCurrentDirectory(gone));
    // Removing the folder while the process is in it makes the lookup of the current directory
    // fail. No folder is queued, so opening the chooser anyway would fail the test.
    QDir().rmdir(gone);
    ui.QueueDialog(Script::Press(1));
    ui.QueueDialog([](QDialog& dlg) {
        Script::Press(1002)(dlg);
        Script::Press(2)(dlg);
    });
    Run();
    EXPECT_EQ(ui.Transcript(), (QStringList{Welcome, InstallDir,
                                            QStringLiteral("Unable to get current directory")}));
}

// One path through the wizard. The number of buttons must match the number of dialogs the path
// opens: with too few RunDialog reports a failure, and with too many the transcript comes out
// shorter than intended.
struct FlowCase {
    const char* name;
    const char* removeFromDist; // a file to take away first, or nullptr
    // The buttons pressed in order; the second page gets the destination typed.
    std::vector<int> buttons;
    const char* destination;
    QStringList transcript;
    // Whether a Program Manager listens; it must then hear nothing.
    bool progmanRunning = true;
};

class SetupFlowRowTest : public SetupFlowTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(SetupFlowRowTest, FollowsTheFailureTable) {
    const FlowCase& row = GetParam();
    if (row.removeFromDist != nullptr) {
        QFile::remove(env.Dist() + QLatin1Char('/') + QLatin1String(row.removeFromDist));
    }
    for (size_t i = 0; i < row.buttons.size(); ++i) {
        // Page 1, counting from 0, is the destination page. For {1, 1, 2, 1} that means press 1,
        // type the destination and press 1, press 2, press 1.
        ui.QueueDialog(
            i == 1 ? Script::Type(Expand(QString::fromUtf8(row.destination)), row.buttons[i])
                   : Script::Press(row.buttons[i]));
    }
    // Optional, so that a row can run with no server at all; when present it lives until the
    // commands have been compared.
    std::optional<RecordingServer> progman;
    if (row.progmanRunning) {
        progman.emplace();
    }
    Run();
    if (progman) {
        // Holds for failed installs and for the skipped group alike: no command may be sent.
        EXPECT_EQ(progman->Commands(), QStringList());
    }
    QStringList expected;
    for (const QString& line : row.transcript) {
        expected.append(Expand(line));
    }
    EXPECT_EQ(ui.Transcript(), expected);
}

// In the UncreatableDestinationShownAsTyped row the path leads through the regular file "plain",
// so creation fails with error 20, which is ENOTDIR on Linux. The first message reports that
// number and the second repeats the typed text with its backslashes. In the last row a missing
// Program Manager costs only the group, and the Success page still follows.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetupFlowRowTest,
    ::testing::Values(
        FlowCase{"CancelOnWelcome", nullptr, {2}, "", {Welcome}},
        FlowCase{"ExitOnInstallDirectory", nullptr, {1, 2}, "%2/out", {Welcome, InstallDir}},
        FlowCase{"EmptyDestination",
                 nullptr,
                 {1, 1},
                 "",
                 {Welcome, InstallDir, QStringLiteral("Unable to create destination directory: ")}},
        FlowCase{"UncreatableDestinationShownAsTyped",
                 nullptr,
                 {1, 1},
                 "%2\\plain/QUARN\\",
                 {Welcome, InstallDir, QStringLiteral("CreateDirectory failed, err = 20\n"),
                  QStringLiteral("Unable to create destination directory: %2\\plain/QUARN\\")}},
        FlowCase{"DestinationIsTheSourceFolder",
                 nullptr,
                 {1, 1},
                 "%1/",
                 {Welcome, InstallDir, QStringLiteral("Destination directory cannot be %1"),
                  QStringLiteral("Failed to install QUARN")}},
        FlowCase{"MissingSourceFile",
                 "QTERMW.FON",
                 {1, 1},
                 "%2/out",
                 {Welcome, InstallDir, QStringLiteral("Can't open filename: %1/QTERMW.FON\n"),
                  QStringLiteral("Failed to install QUARN")}},
        FlowCase{"SkipOpensNoConversation",
                 nullptr,
                 {1, 1, 2, 1},
                 "%2/out",
                 {Welcome, InstallDir, CreateGroup, Success}},
        FlowCase{"ProgramManagerAbsent",
                 nullptr,
                 {1, 1, 1, 1},
                 "%2/out",
                 {Welcome, InstallDir, CreateGroup,
                  QStringLiteral("Failed to complete installation of program group"), Success},
                 false}),
    RowName<FlowCase>);

TEST_F(SetupFlowTest, RefusedGroupIsReportedAndSuccessFollows) {
    RecordingServer progman(QStringLiteral("PROGMAN"), [](const QString& command) {
        // Only the creation is refused; the deletion before it is accepted, which shows that the
        // failure comes from the second command.
        return DdeServer::Reply{!command.startsWith(QStringLiteral("[CreateGroup")),
                                QStringLiteral("no")};
    });
    for (int page = 0; page < 4; ++page) {
        ui.QueueDialog(Script::Press(1));
    }
    Run();
    EXPECT_EQ(ui.Messages(),
              QStringList{QStringLiteral("Failed to complete installation of program group")});
    // Nothing follows the refused command, so no items are sent for a group that was not made.
    EXPECT_EQ(progman.Commands(), (QStringList{QStringLiteral("[DeleteGroup(QUARN)]"),
                                               QStringLiteral("[CreateGroup(QUARN)]")}));
}

} // namespace
