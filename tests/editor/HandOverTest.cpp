/*
 * Checks that a second start of the program passes its file names to the window already running,
 * and what happens when that cannot be done. The first instance is either an InstanceChannel
 * inside the test, joined to a real Main window, or a launched process; later starts are launched
 * processes or a second channel object. All of them meet at one socket in a folder below the
 * test's own runtime folder. Where the test itself serves, its event loop must keep turning, so
 * waits go through QTest::qWaitFor instead of blocking calls.
 */
#include "MainFixture.h"
#include "services/desktop/InstanceChannel.h"
#include "services/desktop/LocalListener.h"
#include "support/IdleFlood.h"
#include "support/LoweredFileLimit.h"

#include <QDialog>
#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QtEndian>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A start of the program hands its names to the one already running. The later starts are
// real tagsmith processes, started as a file manager starts them: in a working folder of
// their own, with the test's runtime and settings folders.
class HandOver : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(runtime()));
        // Owner only, mode 0700, as the XDG rules ask of a runtime folder.
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override {
        // Both processes are stopped before the base class cleans up, so neither still works in
        // the test's folders then. Killing one that was never started does nothing.
        for (QProcess* p : {&first, &later}) {
            p->kill();
            p->waitForFinished();
        }
        MainFixture::TearDown();
    }

    QString runtime() const { return dir.path() + "/run"; }
    // Has to be the folder the launched program works out for itself from XDG_RUNTIME_DIR;
    // otherwise the test's channel and the processes would not meet.
    QString folder() const { return runtime() + "/tagsmith"; }

    void launch(QProcess& p, const QStringList& args, const QString& workingFolder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // If the tester's own environment had this set, the started program would keep to itself
        // and hand nothing over.
        env.remove("TAGSMITH_NEW_WINDOW");
        env.insert("XDG_RUNTIME_DIR", runtime());
        // The child needs no display this way.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(workingFolder);
        // What the child prints appears in the test's own output, which helps when a start fails.
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(TAGSMITH_PROGRAM), args);
        ASSERT_TRUE(p.waitForStarted());
    }

    // Starts channel as the first instance, handing what it receives to the window m.
    void serve(InstanceChannel& channel, Main& m) {
        QString error;
        // An ASSERT leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_EQ(channel.start({}, error), InstanceChannel::Role::First) << error.toStdString();
        // Connected before serve(), so that the names of the very first request already have a
        // receiver.
        QObject::connect(&channel, &InstanceChannel::names_received, &m, &Main::open_handed_over);
        channel.serve();
    }

    // Whether something takes connections on the instance socket.
    bool serving() {
        // A real connection is tried because the socket file alone proves nothing: after a crash
        // the file is still there but nobody answers. The probe's connection ends when it goes out
        // of scope.
        QLocalSocket probe;
        probe.connectToServer(folder() + "/instance");
        return probe.waitForConnected(200);
    }

    // The open documents' names, one a line.
    std::string opened() {
        QStringList names;
        for (Child* d : main->documents()) {
            // An untitled document shows as "(new)", so the blank page of a fresh window is the
            // first line of the expected lists.
            names << (d->noname ? QStringLiteral("(new)") : d->filename);
        }
        return names.join('\n').toStdString();
    }

    // Members and not locals, so that TearDown stops them even when an ASSERT ends the test early.
    QProcess first, later;
};

TEST_F(HandOver, ALaterStartHandsItsNamesToTheRunningWindowInOrderAndEnds) {
    Main& m = start();
    InstanceChannel channel(folder());
    ASSERT_NO_FATAL_FAILURE(serve(channel, m));
    QDir().mkpath(dir.path() + "/pages");
    const QString second = file("pages/second.html", "<p>2</p>");
    const QString firstFile = file("pages/first.html", "<p>1</p>");
    // Another window takes the focus first; without that, the last check could not tell whether
    // the hand-over brought the main window to the front.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));

    // Relative names, one with a wildcard: they are taken from the later start's folder.
    launch(later, {"second.html", "f?rst.html"}, dir.path() + "/pages");
    // The running window answers from its event loop, so the test waits with events.
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 20000))
        << "the later start did not end";
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0);
    // The order is that of the arguments, not of the alphabet: second.html comes first, then
    // first.html, found through the wildcard.
    const std::string expected = QStringList({"(new)", second, firstFile}).join('\n').toStdString();
    (void)QTest::qWaitFor([&] { return opened() == expected; }, 5000);
    // The wait's own result is dropped because this comparison prints both lists when they differ.
    EXPECT_EQ(opened(), expected);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
}

TEST_F(HandOver, AStartAfterACrashReplacesTheLeftSocketAndServesTheNextStart) {
    // Files that exist, so that no start stops to say a name names nothing.
    file("page.html", "<p>p</p>");
    file("other.html", "<p>o</p>");
    launch(first, {}, dir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return serving(); }, 20000));
    // A kill gives the program no chance to remove its socket, which is how a crash leaves things.
    first.kill();
    first.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(folder() + "/instance")) << "the killed run left its socket";
    // File present but no answer: the state the next start has to recover from.
    ASSERT_FALSE(serving());

    launch(later, {"page.html"}, dir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return serving(); }, 20000))
        << "the next start does not serve";
    EXPECT_EQ(later.state(), QProcess::Running);
    // The start after that finds it.
    InstanceChannel next(folder());
    QString error;
    // The test plays the third start itself. HandedOver shows that the later process answered on
    // the socket it had put in place of the dead one.
    EXPECT_EQ(next.start({"other.html"}, error), InstanceChannel::Role::HandedOver);
    EXPECT_EQ(later.state(), QProcess::Running);
}

TEST_F(HandOver, AFloodPastTheCapDropsTheQuietestAndALaterStartIsStillServed) {
    Main& m = start();
    InstanceChannel channel(folder());
    ASSERT_NO_FATAL_FAILURE(serve(channel, m));
    const QString page = file("page.html", "<p>x</p>");
    // Three times the cap, so with a cap of N, 3N connections open and 2N of them must be closed.
    constexpr int flood_size = 3 * LocalListener::kMaxConnections;
    IdleFlood flood(channel.socket_path(), flood_size);
    ASSERT_EQ(flood.opened(), flood_size);
    constexpr int dropped = flood_size - LocalListener::kMaxConnections;
    (void)QTest::qWaitFor([&] { return flood.closedByServer() >= dropped; }, 5000);
    // Exactly the surplus: closing more would mean that connections within the cap were dropped
    // too.
    EXPECT_EQ(flood.closedByServer(), dropped);

    // The cap is still filled with idle connections here, so this start is served only if one of
    // them gives way.
    launch(later, {page}, dir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 20000))
        << "the later start did not end";
    EXPECT_EQ(later.exitCode(), 0);
    const std::string expected = "(new)\n" + page.toStdString();
    (void)QTest::qWaitFor([&] { return opened() == expected; }, 5000);
    EXPECT_EQ(opened(), expected);
}

TEST_F(HandOver, RunningOutOfDescriptorsKeepsTheSocketAndTheNextStartIsServed) {
    launch(first, {}, dir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return serving(); }, 20000));
    // Lowered in the running process from outside and only once it serves, so its start is not
    // hampered by the limit.
    LoweredFileLimit limit(static_cast<pid_t>(first.processId()), 16);
    ASSERT_TRUE(limit.lowered());
    constexpr int flood_size = 100;
    IdleFlood flood(folder() + "/instance", flood_size);
    // A connect succeeds as soon as the kernel has queued it, so opening all 100 does not need the
    // server to have a descriptor for each.
    ASSERT_EQ(flood.opened(), flood_size);
    (void)QTest::qWaitFor([&] { return flood.closedByServer() >= flood_size / 2; }, 10000);
    EXPECT_GE(flood.closedByServer(), flood_size / 2);
    // Running out of descriptors must not make the server give up and remove its socket.
    EXPECT_TRUE(QFileInfo::exists(folder() + "/instance"));
    // Even with every descriptor taken the next start is answered, in place of an idle one.
    InstanceChannel next(folder());
    QString error;
    EXPECT_EQ(next.start({}, error), InstanceChannel::Role::HandedOver) << error.toStdString();
    EXPECT_TRUE(limit.restore());
}

// The folder keeps other users out; should it not, the running window still takes nothing from
// them. Needs root, to be another user.
TEST_F(HandOver, ARequestFromAnotherUserIsRefused) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can act as another user";
    }
    Main& m = start();
    InstanceChannel channel(folder());
    ASSERT_NO_FATAL_FAILURE(serve(channel, m));
    const QString page = file("page.html", "<p>x</p>");
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Every folder on the way and the socket itself are opened to others, so the file system no
    // longer stops the child and only the server's own check of the caller can refuse it.
    for (const QString& path : {dir.path(), runtime(), folder(), channel.socket_path()}) {
        QFile::setPermissions(path, open);
    }
    const QByteArray path = QFile::encodeName(channel.socket_path());
    // A request is a four-byte big-endian length followed by the names, here one name ended by a
    // zero byte. The length counts that zero byte: a name of 10 bytes gives a payload of 11 and a
    // prefix of 0, 0, 0, 11.
    const QByteArray payload = page.toUtf8() + '\0';
    QByteArray request(4, '\0');
    qToBigEndian(static_cast<quint32>(payload.size()), request.data());
    request += payload;

    // The child uses plain system calls only: it is a copy of a threaded process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group changes first, because after giving up root the process may no longer change
        // it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The extra byte copies the closing zero. The path with that byte has to fit into
        // sun_path, which is short, so the test folder's path must stay short too.
        std::memcpy(address.sun_path, path.constData(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::_exit(3);
        }
        char answer = 0;
        // Taken means that the whole request went out and a 'K' came back. A connection closed
        // without an answer makes read return 0 and counts as refused.
        const bool taken = ::write(fd, request.constData(), request.size()) == request.size() &&
                           ::read(fd, &answer, 1) == 1 && answer == 'K';
        ::_exit(taken ? 1 : 0);
    }
    int status = -1;
    // The server runs in this very process, so a blocking waitpid would stop the event loop that
    // has to deal with the child. WNOHANG looks without waiting, and qWaitFor handles events
    // between looks.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 20000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the request was taken; 2, 3: the child could not try";
    // Gives a name that was wrongly accepted time to open before the list is checked.
    QTest::qWait(300);
    EXPECT_EQ(opened(), "(new)");
}

TEST_F(HandOver, NamesThatComeDuringAModalDialogWaitForIt) {
    Main& m = start();
    const QString page = file("page.html", "<p>x</p>");
    QDialog question(&m);
    // Shown with show() and not exec(), so the test keeps control while the dialog is modal.
    question.setModal(true);
    question.show();
    m.open_handed_over({page});
    // Nothing may open while the question stands; the names are kept, not lost, and open after it
    // closes.
    EXPECT_EQ(opened(), "(new)");
    question.close();
    const std::string expected = "(new)\n" + page.toStdString();
    (void)QTest::qWaitFor([&] { return opened() == expected; }, 5000);
    EXPECT_EQ(opened(), expected);
}

struct FolderCase {
    const char* name;
    // Makes the socket folder before the start.
    void (*make)(const QString& folder, const QString& elsewhere);
};

// HandOver is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UnsafeFolder : public HandOver, public testing::WithParamInterface<FolderCase> {};

TEST_P(UnsafeFolder, IsNotUsedAndTheStartStaysAlone) {
    // Runs after SetUp has made the runtime folder, which both cases need as the parent of what
    // they make.
    GetParam().make(folder(), dir.path() + "/elsewhere");
    InstanceChannel channel(folder());
    QString error;
    EXPECT_EQ(channel.start({}, error), InstanceChannel::Role::Alone);
    EXPECT_TRUE(error.contains("not a folder private to this user")) << error.toStdString();
    // Through the link this also looks into the other folder, so no socket may appear there
    // either.
    EXPECT_FALSE(QFileInfo::exists(folder() + "/instance"));
}

// Each case spoils one thing only. The first folder is a real one but lets others enter; the
// second is a link whose target is itself owner only, so the link alone must be the reason for
// refusing it.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnsafeFolder,
    testing::Values(FolderCase{"OthersMayEnter",
                               [](const QString& folder, const QString&) {
                                   QDir().mkpath(folder);
                                   QFile::setPermissions(folder,
                                                         QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ExeOwner | QFile::ExeOther);
                               }},
                    FolderCase{"ALinkToAnotherFolder",
                               [](const QString& folder, const QString& elsewhere) {
                                   QDir().mkpath(elsewhere);
                                   QFile::setPermissions(elsewhere, QFile::ReadOwner |
                                                                        QFile::WriteOwner |
                                                                        QFile::ExeOwner);
                                   QFile::link(elsewhere, folder);
                               }}),
    [](const testing::TestParamInfo<FolderCase>& row) { return std::string(row.param.name); });

// The arguments and environment of a start, with the answer and the remaining names expected from
// them.
struct OptionCase {
    const char* name;
    QStringList args;
    const char* environment; // TAGSMITH_NEW_WINDOW, or nullptr
    bool ownWindow;
    QStringList names;
};

class NewWindow : public testing::TestWithParam<OptionCase> {};

TEST_P(NewWindow, OptionAndEnvironmentKeepAWindowOfItsOwn) {
    const QByteArray saved = qgetenv("TAGSMITH_NEW_WINDOW");
    if (GetParam().environment) {
        qputenv("TAGSMITH_NEW_WINDOW", GetParam().environment);
    } else {
        qunsetenv("TAGSMITH_NEW_WINDOW");
    }
    // A copy, since the call edits the list: it takes the option out, so that "--new-window" is
    // not later taken for a file name.
    QStringList args = GetParam().args;
    EXPECT_EQ(InstanceChannel::take_new_window_option(args), GetParam().ownWindow);
    EXPECT_EQ(args, GetParam().names);
    qputenv("TAGSMITH_NEW_WINDOW", saved);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NewWindow,
    testing::Values(OptionCase{"Neither", {"a.html"}, nullptr, false, {"a.html"}},
                    OptionCase{"Option", {"a.html", "--new-window"}, nullptr, true, {"a.html"}},
                    OptionCase{"Environment", {"a.html"}, "1", true, {"a.html"}}),
    [](const testing::TestParamInfo<OptionCase>& row) { return std::string(row.param.name); });

} // namespace
