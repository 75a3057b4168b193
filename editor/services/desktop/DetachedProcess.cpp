#include "DetachedProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The editor's environment with the command's own settings over it.
std::vector<QByteArray> environmentWith(const QStringList& settings) {
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    for (const QString& setting : settings) {
        const QByteArray bytes = setting.toLocal8Bit();
        const QByteArray name = bytes.left(bytes.indexOf('=') + 1);
        std::erase_if(env, [&name](const QByteArray& e) { return e.startsWith(name); });
        env.push_back(bytes);
    }
    return env;
}

// The texts as the null-terminated list of pointers that a new program is given; the texts
// must outlive it.
std::vector<char*> pointersTo(std::vector<QByteArray>& texts) {
    std::vector<char*> pointers;
    for (QByteArray& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

bool failure(int status) {
    return !WIFEXITED(status) || WEXITSTATUS(status) != 0;
}

QString reasonOf(int status) {
    if (WIFEXITED(status)) {
        return QStringLiteral("It ended at once with exit status %1.").arg(WEXITSTATUS(status));
    }
    return QStringLiteral("It ended at once on signal %1 (%2).")
        .arg(WTERMSIG(status))
        .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))));
}

// Waits for the program's end without blocking: its process descriptor becomes readable when
// it ends, and the end is collected then, whenever that is, so that no finished program is
// left behind. Only an end within the moment is reported.
void watch(pid_t pid, QObject* owner, std::chrono::milliseconds moment,
           const DetachedProcess::Failure& failed) {
    // Through syscall(): this C library's own header for it lacks C linkage for C++.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QObject::destroyed, [fd] { ::close(fd); });
    QElapsedTimer since;
    since.start();
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [=] {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != pid) {
            return;
        }
        notifier->setEnabled(false);
        notifier->deleteLater();
        if (since.elapsed() < moment.count() && failure(status)) {
            failed(reasonOf(status));
        }
    });
}

} // namespace

QString DetachedProcess::start(const Command& command, QObject* owner,
                               std::chrono::milliseconds moment, Failure failed) {
    // The working folder changes before the program is looked up: a relative name means the
    // file the editor checked, in its own folder.
    std::vector<QByteArray> argv{QFile::encodeName(QFileInfo(command.program).absoluteFilePath())};
    for (const QString& argument : command.arguments) {
        argv.push_back(argument.toLocal8Bit());
    }
    std::vector<QByteArray> env = environmentWith(command.environment);
    const QByteArray folder = QFile::encodeName(command.workingFolder);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program reads nothing of what the editor is given.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!folder.isEmpty()) {
        posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
    }
    // A session of its own, with no signal blocked or ignored: what the editor's terminal or
    // the editor itself does with signals is none of the program's business.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    std::vector<char*> args = pointersTo(argv);
    std::vector<char*> envp = pointersTo(env);
    const int error =
        ::posix_spawn(&pid, args.front(), &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        return QString::fromLocal8Bit(std::strerror(error));
    }
    watch(pid, owner, moment, failed);
    return {};
}
