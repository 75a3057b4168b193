// Times the installer's copy of 200 MB spread over the ten files, with the progress window up,
// against cp of the same files in the same run. Each is run five times in turn with warm
// caches; the medians are compared.

#include "CFileCopier.h"
#include "CSetupApp.h"
#include "ConsoleSetupUi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Decimal megabytes, shared out by whole division: ten names get 20,000,000 bytes each.
constexpr qint64 TotalBytes = 200LL * 1000 * 1000;
constexpr int Rounds = 5;

void MakeSources(const QString& dist) {
    const QStringList& names = CSetupApp::FilesToInstall();
    QByteArray chunk(1 << 20, '\0');
    // The fixed seed gives the files the same contents on every run.
    QRandomGenerator random(4096);
    for (const QString& name : names) {
        QFile file(dist + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        // `left` may end below zero, so the last write is cut to what remains. For 20,000,000
        // bytes that is 19 full chunks of 1,048,576 and then 77,056.
        for (qint64 left = TotalBytes / names.size(); left > 0; left -= chunk.size()) {
            random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
            file.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
        }
    }
}

// The old copy is removed and the folder made before the clock starts, so cp writes new files each
// round and only its own run is timed.
double TimeCp(const QString& dist, const QString& dest) {
    QDir(dest).removeRecursively();
    QDir().mkpath(dest);
    QStringList arguments;
    for (const QString& name : CSetupApp::FilesToInstall()) {
        arguments.append(dist + QLatin1Char('/') + name);
    }
    arguments.append(dest);
    QElapsedTimer clock;
    clock.start();
    QProcess::execute(QStringLiteral("cp"), arguments);
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// The clock starts before the copier exists, so setting it up and creating the destination count
// too. Files are added by bare name, which is why main first makes `dist` the current directory.
double TimeSetup(const QString& dest) {
    QDir(dest).removeRecursively();
    ConsoleSetupUi ui;
    QElapsedTimer clock;
    clock.start();
    CFileCopier copier(ui, nullptr);
    copier.SetDestination(dest);
    for (const QString& name : CSetupApp::FilesToInstall()) {
        copier.AddFile(name);
    }
    if (!copier.CreateDestination() || !copier.CopyFiles()) {
        std::fprintf(stderr, "copy failed\n");
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

// Takes a copy, so sorting leaves the caller's order alone. `values` must not be empty; with five
// rounds the result is index 2, the third smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Sources and both destinations share this one root, made where the program was started and
    // before the current directory changes.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/copy-bench-XXXXXX"));
    const QString dist = root.path() + QStringLiteral("/dist");
    QDir().mkpath(dist);
    MakeSources(dist);
    QDir::setCurrent(dist);
    std::vector<double> cp;
    std::vector<double> setup;
    for (int round = 0; round < Rounds; ++round) {
        cp.push_back(TimeCp(dist, root.path() + QStringLiteral("/cp")));
        setup.push_back(TimeSetup(root.path() + QStringLiteral("/setup")));
    }
    const double cpMedian = Median(cp);
    const double setupMedian = Median(setup);
    std::printf("platform %s, 200 MB in ten files, median of %d rounds\n",
                qPrintable(QGuiApplication::platformName()), Rounds);
    std::printf("cp:    %.3f s\nsetup: %.3f s\nratio: %.2f (target <= 1.30)\n", cpMedian,
                setupMedian, setupMedian / cpMedian);
    return 0;
}
