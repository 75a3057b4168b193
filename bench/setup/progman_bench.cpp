// Times progman's answer to one execute string that fills a whole frame with the items setup
// adds, sent through the DDE layer to the progman program itself. Each round runs against a
// fresh menu folder; the median is given against the target of one second.

#include "DdeClient.h"
#include "DdeFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 5;

// Setup's group commands, then items until the frame is full.
QString FullFrame(int& items) {
    QString text = QStringLiteral("[CreateGroup(QUARN)][ShowGroup(QUARN,1)]");
    items = 0;
    for (;;) {
        const QString item = QStringLiteral("[AddItem(NOTEPAD README%1.TXT, README %1, "
                                            "NOTEPAD.EXE,, -1, -1, /home/user/QUARN)]")
                                 .arg(items + 1);
        // The frame holds a type byte besides the text.
        if (static_cast<quint32>(text.size() + item.size()) + 1 > DdeFrame::MaxLength) {
            return text;
        }
        text += item;
        ++items;
    }
}

double TimeOneFrame(const QString& text) {
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/progman-bench-XXXXXX"));
    QDir().mkpath(root.path() + QStringLiteral("/run"));
    QFile::setPermissions(root.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path() + QStringLiteral("/run"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.path() + QStringLiteral("/config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.path() + QStringLiteral("/run")));
    QProcess progman;
    progman.setProcessEnvironment(environment);
    progman.setStandardErrorFile(QProcess::nullDevice());
    progman.start(QStringLiteral(PROGMAN_PROGRAM), {});
    progman.waitForStarted();
    // The answer may take long before the mend; the time-out is not what is measured.
    DdeClient client(600000);
    client.Initialize();
    while (!client.Connect(QStringLiteral("PROGMAN"), QStringLiteral("PROGMAN"))) {
        QThread::msleep(10);
    }
    QElapsedTimer clock;
    clock.start();
    const bool accepted = client.Execute(text);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    if (!accepted) {
        std::fprintf(stderr, "refused: %s\n", qPrintable(client.LastError()));
    }
    client.Disconnect();
    progman.terminate();
    progman.waitForFinished();
    return seconds;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int items = 0;
    const QString text = FullFrame(items);
    std::vector<double> seconds;
    for (int round = 0; round < Rounds; ++round) {
        seconds.push_back(TimeOneFrame(text));
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("one frame of %lld bytes: CreateGroup, ShowGroup and %d AddItem commands\n",
                static_cast<long long>(text.toUtf8().size() + 1), items);
    std::printf("progman's answer: median %.3f s of %d rounds (fastest %.3f, slowest %.3f; "
                "target <= 1.000)\n",
                seconds[seconds.size() / 2], Rounds, seconds.front(), seconds.back());
    return 0;
}
