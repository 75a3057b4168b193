/*
 * Sends bracketed Program Manager command strings through a ProgmanService and checks which files
 * its DesktopMenu leaves below a temporary data and config folder. Most tests compare the whole
 * sorted listing from FilesBelow, so a stray file fails a test just as a missing one does. Groups
 * live on in those folders between two Send calls, and several tests rely on it by creating a
 * group in one string and changing it in the next. One test counts file writes through inotify,
 * and the last table checks the quoting of command lines without touching the disk.
 */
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
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Every file below root, relative to it.
QStringList FilesBelow(const QString& root) {
    QStringList files;
    // Folders are not listed, so an empty result means that no file was written, not that no
    // folder was made. Hidden files are included, so a leftover whose name starts with a dot would
    // show up too.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(QDir(root).relativeFilePath(it.next()));
    }
    // The iterator promises no order. Expected lists in the tests must therefore be in sorted
    // order as well: config before data, and applications before desktop-directories.
    files.sort();
    return files;
}

class DesktopMenuTest : public ::testing::Test {
protected:
    QString Data() const { return dir.path() + QStringLiteral("/data"); }
    QString Config() const { return dir.path() + QStringLiteral("/config"); }
    // The text is decoded as UTF-8, which lets the test tables spell unusual characters as escaped
    // bytes.
    DdeServer::Reply Send(const char* text) { return service.Execute(QString::fromUtf8(text)); }

    // The order of these three members matters: menu reads dir.path() through Data() and Config()
    // while it is being built, and service is built from menu. In reverse order on destruction,
    // the temporary folder goes last.
    QTemporaryDir dir;
    DesktopMenu menu{Data(), Config()};
    ProgmanService service{menu};
};

// The string starts by deleting the group, and that fails when the group does not exist, so a test
// has to create QUARN before sending it. Within AddItem the first argument becomes Exec, the
// second Name, the third Icon and the last Path; paths with a blank are in double quotes.
const char* const SetupCommands =
    "[DeleteGroup(QUARN)][CreateGroup(QUARN)][ShowGroup(QUARN,1)]"
    "[AddItem(QUARN, QUARN, \"/home/u/MY APPS/QUARN.EXE\",, -1, -1, \"/home/u/MY APPS\")]"
    "[AddItem(NOTEPAD README.TXT, README, NOTEPAD.EXE,, -1, -1, \"/home/u/MY APPS\")]"
    "[AddItem(WINHELP QUARN.HLP, QUARN Help, WINHELP.EXE,, -1, -1, \"/home/u/MY APPS\")]";

TEST_F(DesktopMenuTest, DeletingAGroupThatIsNotThereFailsAndStopsTheRest) {
    // The failing first command ends the whole string. If the second one still ran, the group's
    // files would appear in the listing.
    const DdeServer::Reply reply = Send("[DeleteGroup(QUARN)][CreateGroup(QUARN)]");
    EXPECT_FALSE(reply.accepted);
    EXPECT_TRUE(FilesBelow(dir.path()).isEmpty());
}

TEST_F(DesktopMenuTest, TheGroupAndItsThreeItemsLandInTheUsersMenuFolders) {
    // Creates the group beforehand so that the DeleteGroup at the head of SetupCommands has
    // something to delete.
    ASSERT_TRUE(Send("[CreateGroup(QUARN)][ShowGroup(QUARN,1)]").accepted);
    ASSERT_TRUE(Send(SetupCommands).accepted);
    const QString key = DesktopMenu::GroupKey(QStringLiteral("QUARN"));
    // Items are numbered from 1 in the order of their AddItem commands, and the numbering starts
    // afresh after the delete. The group itself adds one .menu and one .directory file.
    EXPECT_EQ(FilesBelow(dir.path()),
              (QStringList{QStringLiteral("config/menus/applications-merged/%1.menu").arg(key),
                           QStringLiteral("data/applications/%1-1.desktop").arg(key),
                           QStringLiteral("data/applications/%1-2.desktop").arg(key),
                           QStringLiteral("data/applications/%1-3.desktop").arg(key),
                           QStringLiteral("data/desktop-directories/%1.directory").arg(key)}));
    QFile entry(menu.ApplicationPath(key + QStringLiteral("-1.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The double quotes around the icon and folder arguments belong to the command syntax and must
    // not reach the entry: both paths are stored bare, with their blank.
    EXPECT_EQ(
        QString::fromUtf8(entry.readAll()),
        QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=QUARN\nExec=QUARN\n"
                       "Icon=/home/u/MY APPS/QUARN.EXE\nPath=/home/u/MY APPS\nTerminal=false\n"));
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // The skip comes after the checks on names and content, so a failure in those is still
    // reported on a machine without the tool.
    if (validator.isEmpty()) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    QStringList files;
    // Only the data folder is passed on, because the validator takes .desktop and .directory
    // files, while the .menu file below config is XML.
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
    // This second group and the hand-made mine.desktop share folders with QUARN. Deleting by
    // folder or by a loose name pattern would take them along, and the final comparison would show
    // it.
    ASSERT_TRUE(Send("[CreateGroup(Other)][AddItem(x, X, ,, -1, -1, )]").accepted);
    const QStringList others = FilesBelow(dir.path());
    QFile mine(Data() + QStringLiteral("/applications/mine.desktop"));
    // Opening the file works only because the AddItem above has already made the applications
    // folder; QFile creates no folders.
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.close();
    ASSERT_TRUE(Send("[CreateGroup(QUARN)][AddItem(QUARN, QUARN, ,, -1, -1, /q)]").accepted);
    ASSERT_TRUE(Send("[DeleteGroup(QUARN)]").accepted);
    QStringList expected = QStringList(others) << QStringLiteral("data/applications/mine.desktop");
    expected.sort();
    EXPECT_EQ(FilesBelow(dir.path()), expected);
    // With its group deleted, there is no group left to receive an item, so the same AddItem that
    // succeeded before is now refused.
    EXPECT_FALSE(Send("[AddItem(QUARN, QUARN, ,, -1, -1, /q)]").accepted);
}

TEST_F(DesktopMenuTest, RunningTheSetupCommandsTwiceLeavesOneGroupWithThreeItems) {
    ASSERT_TRUE(Send("[CreateGroup(QUARN)]").accepted);
    ASSERT_TRUE(Send(SetupCommands).accepted);
    // The second run deletes what the first one wrote before adding again, hence 3 entries and 1
    // menu file and not 6 and 2.
    ASSERT_TRUE(Send(SetupCommands).accepted);
    EXPECT_EQ(FilesBelow(Data() + QStringLiteral("/applications")).size(), 3);
    EXPECT_EQ(FilesBelow(Config()).size(), 1);
}

TEST_F(DesktopMenuTest, NamesThatShareAKeyKeepTheirOwnGroups) {
    const QString first = QStringLiteral("G.+_.-+-_-");
    const QString second = QStringLiteral("G+.+_____-");
    // The rest of the test means something only while these two names collide. Should the key
    // function change so that they no longer do, the test stops here and needs a new pair.
    ASSERT_EQ(DesktopMenu::GroupKey(first), DesktopMenu::GroupKey(second));
    ASSERT_TRUE(Send("[CreateGroup(G.+_.-+-_-)][AddItem(one, One, ,, -1, -1, )]").accepted);
    const QStringList firstFiles = FilesBelow(dir.path());
    // A lookup by key alone would find the first group here and delete or show it under the wrong
    // name. Both commands must fail and leave the files as they are.
    EXPECT_FALSE(Send("[DeleteGroup(G+.+_____-)]").accepted);
    EXPECT_FALSE(Send("[ShowGroup(G+.+_____-,1)]").accepted);
    EXPECT_EQ(FilesBelow(dir.path()), firstFiles);

    ASSERT_TRUE(Send("[CreateGroup(G+.+_____-)][AddItem(two, Two, ,, -1, -1, )]").accepted);
    // Each group with one item owns three files: .menu, .directory and one .desktop. Two groups
    // side by side therefore make six.
    EXPECT_EQ(FilesBelow(dir.path()).size(), 2 * firstFiles.size());
    ASSERT_TRUE(Send("[DeleteGroup(G.+_.-+-_-)]").accepted);
    // The second group got the next key, with 1 as the extra argument, because the plain key was
    // taken. It keeps that key even after the first group is gone.
    const QString key = DesktopMenu::GroupKey(second, 1);
    EXPECT_EQ(FilesBelow(dir.path()),
              (QStringList{QStringLiteral("config/menus/applications-merged/%1.menu").arg(key),
                           QStringLiteral("data/applications/%1-1.desktop").arg(key),
                           QStringLiteral("data/desktop-directories/%1.directory").arg(key)}));
    QFile directory(menu.DirectoryPath(key));
    ASSERT_TRUE(directory.open(QIODevice::ReadOnly));
    // The real group name is stored in the .directory file, which is what tells apart two groups
    // whose keys start out equal.
    EXPECT_TRUE(directory.readAll().contains("X-Progman-Group=G+.+_____-\n"));
    // The group is found again under its own key, by a later execute string.
    EXPECT_TRUE(Send("[ShowGroup(G+.+_____-,1)][AddItem(three, Three, ,, -1, -1, )]").accepted);
    EXPECT_TRUE(QFile::exists(menu.ApplicationPath(key + QStringLiteral("-2.desktop"))));
}

TEST_F(DesktopMenuTest, AnItemNumberBeyondTheRecordsReachIsRefused) {
    ASSERT_TRUE(Send("[CreateGroup(QUARN)]").accepted);
    const QString key = DesktopMenu::GroupKey(QStringLiteral("QUARN"));
    QFile record(menu.DirectoryPath(key));
    // Appends an entry to the group's record by hand, as if item 999999999 had been added already.
    // The record must exist by now, so CreateGroup comes first.
    ASSERT_TRUE(record.open(QIODevice::Append));
    record.write(QStringLiteral("X-Progman-Entries=%1-999999999.desktop;\n").arg(key).toUtf8());
    record.close();
    const QStringList before = FilesBelow(dir.path());
    // The huge number is read back from the record, and the command fails instead of numbering a
    // further item. The listing before and after proves that no file was added or removed.
    EXPECT_FALSE(Send("[AddItem(QUARN, QUARN, ,, -1, -1, /q)]").accepted);
    EXPECT_EQ(FilesBelow(dir.path()), before);
}

// How often each menu file (.desktop, .directory, .menu) in the watched folders was written:
// made, or replaced by renaming a new file over it. Temporary files are not counted.
class WriteCounter {
public:
    // The descriptor is non-blocking so that the read loop in Counts ends once the queue is empty;
    // a blocking one would wait forever for the next event.
    explicit WriteCounter(const QStringList& folders) : m_fd(::inotify_init1(IN_NONBLOCK)) {
        for (const QString& folder : folders) {
            // A watch can only be put on an existing folder, and it does not reach into
            // subfolders, so every folder is created first and watched by itself.
            QDir().mkpath(folder);
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                IN_CREATE | IN_MOVED_TO);
        }
    }
    ~WriteCounter() { ::close(m_fd); }

    // Reading takes the events off the queue: a second call would report only what happened since
    // the first. Counts are kept by bare file name, without the folder.
    QMap<QString, int> Counts() const {
        QMap<QString, int> counts;
        // The events are read in place through a cast, so the buffer needs the alignment of
        // inotify_event.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t got; (got = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = QFile::decodeName(event->name);
                if (name.endsWith(QStringLiteral(".desktop")) ||
                    name.endsWith(QStringLiteral(".directory")) ||
                    name.endsWith(QStringLiteral(".menu"))) {
                    ++counts[name];
                }
                // Records vary in size: a fixed header followed by len bytes of padded name. One
                // read can return many of them.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return counts;
    }

private:
    int m_fd;
};

TEST_F(DesktopMenuTest, ALongExecuteStringWritesEachFileOnce) {
    // Made before the counter exists, so the files written by this command are not counted.
    ASSERT_TRUE(Send("[CreateGroup(QUARN)]").accepted);
    const WriteCounter counter({Data() + QStringLiteral("/applications"),
                                Data() + QStringLiteral("/desktop-directories"),
                                Config() + QStringLiteral("/menus/applications-merged")});
    constexpr int Items = 300;
    QString text = QStringLiteral("[ShowGroup(QUARN,1)]");
    for (int i = 1; i <= Items; ++i) {
        // The one arg call fills both places, so i = 7 gives an item q7 with the name Item 7.
        text += QStringLiteral("[AddItem(q%1, Item %1, ,, -1, -1, /q)]").arg(i);
    }
    ASSERT_TRUE(service.Execute(text).accepted);
    const QMap<QString, int> counts = counter.Counts();
    const QString key = DesktopMenu::GroupKey(QStringLiteral("QUARN"));
    // The group's record changes with each of the 300 items, yet it may be written just once for
    // the whole string. Writing it after every AddItem would give a count near 300.
    EXPECT_EQ(counts.value(key + QStringLiteral(".directory")), 1);
    EXPECT_EQ(counts.value(key + QStringLiteral(".menu")), 1);
    // 300 .desktop files plus the .directory and the .menu make 302 names, and the next line
    // demands a count of exactly 1 for all of them.
    EXPECT_EQ(counts.size(), Items + 2);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), Items + 2);
    QFile last(menu.ApplicationPath(key + QStringLiteral("-%1.desktop").arg(Items)));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_TRUE(last.readAll().contains("Name=Item 300\n"));
}

struct RefusalCase {
    const char* name;
    const char* text;
};

// Each row gets a fresh fixture and so starts with empty folders; any file found afterwards comes
// from the refused command.
class ProgmanRefusalTest : public DesktopMenuTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ProgmanRefusalTest, RefusesAndWritesNothing) {
    EXPECT_FALSE(Send(GetParam().text).accepted);
    EXPECT_TRUE(FilesBelow(dir.path()).isEmpty());
}

// The last three rows hold well-formed UTF-8 for U+FFFE, U+1FFFF and U+FDD0. They decode without
// error, so the refusal has to come from a check on the characters of the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgmanRefusalTest,
    ::testing::Values(RefusalCase{"OtherCommand", "[ExitProgman(1)]"},
                      RefusalCase{"WrongArgumentCount", "[CreateGroup(A, B)]"},
                      RefusalCase{"AddItemWithoutGroup", "[AddItem(a, b, c,, -1, -1, d)]"},
                      RefusalCase{"ParentFolderAsName", "[CreateGroup(..)]"},
                      RefusalCase{"SeparatorInName", "[CreateGroup(\"../../x\")]"},
                      RefusalCase{"EmptyName", "[CreateGroup()]"},
                      RefusalCase{"ShowMissingGroup", "[ShowGroup(A,1)]"},
                      RefusalCase{"BadSyntax", "[CreateGroup(A"},
                      RefusalCase{"NonCharacterInName", "[CreateGroup(A\xEF\xBF\xBE)]"},
                      RefusalCase{"PlaneNonCharacterInName", "[CreateGroup(A\xF0\x9F\xBF\xBF)]"},
                      RefusalCase{"ArabicNonCharacterInName", "[CreateGroup(A\xEF\xB7\x90)]"}),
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

// Escaping happens in two layers, first for the quoted argument and then for the string value of
// the key. A single backslash in a\b becomes two and then four; $HOME becomes \$HOME and then
// \\$HOME, in quotes. Only the argument that needs quotes gets them, and a percent sign is doubled
// because a single one starts a field code.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecValueTest,
    ::testing::Values(ExecCase{"Plain", "NOTEPAD README.TXT", "NOTEPAD README.TXT"},
                      ExecCase{"QuotedBlank", "\"/opt/my apps/q\" -x", "\"/opt/my apps/q\" -x"},
                      ExecCase{"Percent", "q 50%", "q 50%%"},
                      ExecCase{"ShellCharacters", "q a;b $HOME", "q \"a;b\" \"\\\\$HOME\""},
                      ExecCase{"Backslash", "q a\\b", "q \"a\\\\\\\\b\""}),
    RowName<ExecCase>);

} // namespace
