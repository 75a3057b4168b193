#include "DesktopMenu.h"

#include "DesktopEntryText.h"
#include "ProgmanService.h"
#include "RowName.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every file below root, relative to it.
QStringList FilesBelow(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(QDir(root).relativeFilePath(it.next()));
    }
    files.sort();
    return files;
}

class DesktopMenuTest : public ::testing::Test {
protected:
    QString Data() const { return dir.path() + QStringLiteral("/data"); }
    QString Config() const { return dir.path() + QStringLiteral("/config"); }
    DdeServer::Reply Send(const char* text) { return service.Execute(QString::fromUtf8(text)); }

    QTemporaryDir dir;
    DesktopMenu menu{Data(), Config()};
    ProgmanService service{menu};
};

const char* const SetupCommands =
    "[DeleteGroup(QUARN)][CreateGroup(QUARN)][ShowGroup(QUARN,1)]"
    "[AddItem(QUARN, QUARN, \"/home/u/MY APPS/QUARN.EXE\",, -1, -1, \"/home/u/MY APPS\")]"
    "[AddItem(NOTEPAD README.TXT, README, NOTEPAD.EXE,, -1, -1, \"/home/u/MY APPS\")]"
    "[AddItem(WINHELP QUARN.HLP, QUARN Help, WINHELP.EXE,, -1, -1, \"/home/u/MY APPS\")]";

TEST_F(DesktopMenuTest, DeletingAGroupThatIsNotThereFailsAndStopsTheRest) {
    const DdeServer::Reply reply = Send("[DeleteGroup(QUARN)][CreateGroup(QUARN)]");
    EXPECT_FALSE(reply.accepted);
    EXPECT_TRUE(FilesBelow(dir.path()).isEmpty());
}

TEST_F(DesktopMenuTest, TheGroupAndItsThreeItemsLandInTheUsersMenuFolders) {
    ASSERT_TRUE(Send("[CreateGroup(QUARN)][ShowGroup(QUARN,1)]").accepted);
    ASSERT_TRUE(Send(SetupCommands).accepted);
    const QString key = DesktopMenu::GroupKey(QStringLiteral("QUARN"));
    EXPECT_EQ(FilesBelow(dir.path()),
              (QStringList{QStringLiteral("config/menus/applications-merged/%1.menu").arg(key),
                           QStringLiteral("data/applications/%1-1.desktop").arg(key),
                           QStringLiteral("data/applications/%1-2.desktop").arg(key),
                           QStringLiteral("data/applications/%1-3.desktop").arg(key),
                           QStringLiteral("data/desktop-directories/%1.directory").arg(key)}));
    QFile entry(menu.ApplicationPath(key + QStringLiteral("-1.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QString::fromUtf8(entry.readAll()),
        QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=QUARN\nExec=QUARN\n"
                       "Icon=/home/u/MY APPS/QUARN.EXE\nPath=/home/u/MY APPS\nTerminal=false\n"));
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    QStringList files;
    for (const QString& file : FilesBelow(Data())) {
        files.append(Data() + QLatin1Char('/') + file);
    }
    QProcess validate;
    validate.start(validator, files);
    ASSERT_TRUE(validate.waitForFinished());
    const QString output = QString::fromUtf8(validate.readAll());
    EXPECT_EQ(validate.exitCode(), 0) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("error"))) << output.toStdString();
}

TEST_F(DesktopMenuTest, DeleteGroupRemovesExactlyWhatTheGroupWrote) {
    ASSERT_TRUE(Send("[CreateGroup(Other)][AddItem(x, X, ,, -1, -1, )]").accepted);
    const QStringList others = FilesBelow(dir.path());
    QFile mine(Data() + QStringLiteral("/applications/mine.desktop"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    ASSERT_TRUE(Send("[CreateGroup(QUARN)][AddItem(QUARN, QUARN, ,, -1, -1, /q)]").accepted);
    ASSERT_TRUE(Send("[DeleteGroup(QUARN)]").accepted);
    QStringList expected = QStringList(others) << QStringLiteral("data/applications/mine.desktop");
    expected.sort();
    EXPECT_EQ(FilesBelow(dir.path()), expected);
    EXPECT_FALSE(Send("[AddItem(QUARN, QUARN, ,, -1, -1, /q)]").accepted);
}

TEST_F(DesktopMenuTest, RunningTheSetupCommandsTwiceLeavesOneGroupWithThreeItems) {
    ASSERT_TRUE(Send("[CreateGroup(QUARN)]").accepted);
    ASSERT_TRUE(Send(SetupCommands).accepted);
    ASSERT_TRUE(Send(SetupCommands).accepted);
    EXPECT_EQ(FilesBelow(Data() + QStringLiteral("/applications")).size(), 3);
    EXPECT_EQ(FilesBelow(Config()).size(), 1);
}

struct RefusalCase {
    const char* name;
    const char* text;
};

class ProgmanRefusalTest : public DesktopMenuTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ProgmanRefusalTest, RefusesAndWritesNothing) {
    EXPECT_FALSE(Send(GetParam().text).accepted);
    EXPECT_TRUE(FilesBelow(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgmanRefusalTest,
    ::testing::Values(RefusalCase{"OtherCommand", "[ExitProgman(1)]"},
                      RefusalCase{"WrongArgumentCount", "[CreateGroup(A, B)]"},
                      RefusalCase{"AddItemWithoutGroup", "[AddItem(a, b, c,, -1, -1, d)]"},
                      RefusalCase{"ParentFolderAsName", "[CreateGroup(..)]"},
                      RefusalCase{"SeparatorInName", "[CreateGroup(\"../../x\")]"},
                      RefusalCase{"EmptyName", "[CreateGroup()]"},
                      RefusalCase{"ShowMissingGroup", "[ShowGroup(A,1)]"},
                      RefusalCase{"BadSyntax", "[CreateGroup(A"}),
    RowName<RefusalCase>);

struct ExecCase {
    const char* name;
    const char* commandLine;
    const char* exec;
};

class ExecValueTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecValueTest, QuotesByTheDesktopEntryRules) {
    EXPECT_EQ(DesktopEntryText::ExecValue(QString::fromUtf8(GetParam().commandLine)),
              QString::fromUtf8(GetParam().exec));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecValueTest,
    ::testing::Values(ExecCase{"Plain", "NOTEPAD README.TXT", "NOTEPAD README.TXT"},
                      ExecCase{"QuotedBlank", "\"/opt/my apps/q\" -x", "\"/opt/my apps/q\" -x"},
                      ExecCase{"Percent", "q 50%", "q 50%%"},
                      ExecCase{"ShellCharacters", "q a;b $HOME", "q \"a;b\" \"\\\\$HOME\""},
                      ExecCase{"Backslash", "q a\\b", "q \"a\\\\\\\\b\""}),
    RowName<ExecCase>);

} // namespace
