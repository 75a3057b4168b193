// The soak walk: a long seeded random walk through the whole editor on Qt's offscreen
// platform, checking after every step what must always hold.
//
//   soak_walk [--seed N] (--steps N | --minutes M) [--trace]
//
// --trace prints each step, and what the program asked in it, as it happens. A failing walk
// prints its findings, its seed and its last steps and exits with status 1; a sanitizer's
// report or a step that hangs prints them too.

#include "FixtureFolder.h"
#include "RandomSource.h"
#include "RandomUi.h"
#include "StepLog.h"
#include "Walk.h"
#include "Watchdog.h"
#include "WriteWatch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

StepLog* g_log = nullptr;

void print_log() {
    if (g_log) {
        g_log->print(stderr);
    }
}

struct Options {
    std::uint64_t seed = 0;
    qint64 steps = 0;
    qint64 minutes = 0;
    bool trace = false;
};

bool parse(int argc, char* argv[], Options& o) {
    o.seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        const QByteArray name(argv[i]);
        if (name == "--trace") {
            o.trace = true;
            continue;
        }
        if (i + 1 == argc) {
            return false;
        }
        const qint64 value = QByteArray(argv[++i]).toLongLong();
        if (name == "--seed") {
            o.seed = static_cast<std::uint64_t>(value);
        } else if (name == "--steps") {
            o.steps = value;
        } else if (name == "--minutes") {
            o.minutes = value;
        } else {
            return false;
        }
    }
    return o.steps > 0 || o.minutes > 0;
}

// Points home, settings, data, cache and temp of the program into the walk's folder.
void isolate(const FixtureFolder& folder) {
    const auto set = [](const char* name, const QString& path) {
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    };
    set("HOME", folder.home());
    set("TMPDIR", folder.temp());
    set("XDG_CONFIG_HOME", folder.config() + QStringLiteral("/xdg"));
    set("XDG_DATA_HOME", folder.home() + QStringLiteral("/data"));
    set("XDG_CACHE_HOME", folder.home() + QStringLiteral("/cache"));
    set("XDG_DATA_DIRS", folder.home() + QStringLiteral("/data-dirs"));
    set("XDG_CONFIG_DIRS", folder.config() + QStringLiteral("/xdg-dirs"));
    set("XDG_RUNTIME_DIR", folder.home() + QStringLiteral("/run"));
    QFile::setPermissions(folder.home() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.config());
    QDir::setCurrent(folder.root());
}

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--seed N] (--steps N | --minutes M) [--trace]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/tagsmith-soak-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "soak walk: no temporary folder\n");
        return 2;
    }
    // Where a program that ignored its environment would write; watched before it changes.
    const QString home = QDir::homePath();
    QStringList watched = {home + QStringLiteral("/.config"),
                           home + QStringLiteral("/.config/Tagsmith"),
                           home + QStringLiteral("/.local/share")};
    // The temporary folder is everybody's: other programs write there all the time.
    if (QDir::current() != QDir(QDir::tempPath())) {
        watched << QDir::currentPath();
    }
    WriteWatch watch(watched);
    const FixtureFolder folder(root.path());
    isolate(folder);

    StepLog log(options.seed);
    log.set_echo(options.trace);
    g_log = &log;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers report a crash themselves, then call this.
    __sanitizer_set_death_callback(print_log);
#else
    std::signal(SIGSEGV, [](int) {
        print_log();
        std::_Exit(1);
    });
#endif
    std::signal(SIGABRT, [](int) {
        print_log();
        std::_Exit(1);
    });

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tagsmith"));
    std::printf("soak walk: seed %llu, folder %s\n", static_cast<unsigned long long>(options.seed),
                qPrintable(root.path()));
    std::fflush(stdout);

    RandomSource random(options.seed);
    RandomUi ui(random, log, folder);
    QStringList found;
    qint64 taken = 0;
    QStringList commands;
    QSet<QString> reached;
    qsizetype controls = 0;
    {
        Watchdog watchdog(log);
        Walk walk(random, log, folder, ui, watch);
        found = walk.run(options.steps, options.minutes * 60);
        taken = walk.taken();
        commands = walk.commands();
        reached = walk.reached();
        controls = walk.dialog_controls();
    }
    if (!found.isEmpty()) {
        for (const QString& f : std::as_const(found)) {
            std::fprintf(stderr, "FOUND: %s\n", qPrintable(f));
        }
        log.print(stderr);
        return 1;
    }
    QStringList missed;
    for (const QString& c : std::as_const(commands)) {
        if (!reached.contains(c)) {
            missed << c;
        }
    }
    std::printf("soak walk: seed %llu, %lld steps, %lld questions answered, %lld of %lld commands "
                "reached, %lld dialog controls used\n",
                static_cast<unsigned long long>(options.seed), static_cast<long long>(taken),
                static_cast<long long>(ui.questions()),
                static_cast<long long>(commands.size() - missed.size()),
                static_cast<long long>(commands.size()), static_cast<long long>(controls));
    std::printf("not reached: %s\n", missed.isEmpty() ? "none" : qPrintable(missed.join(", ")));
    return 0;
}
