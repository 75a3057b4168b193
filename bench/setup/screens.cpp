// Takes the screenshots used to look the installer over: the background with the Install
// Directory page, and the progress window in the middle of a copy. Run it on a display, for
// example: xvfb-run -s "-screen 0 1280x800x24" setup_screens /work/screens

#include "CFileCopier.h"
#include "CInstallDirDlg.h"
#include "CProgressDlg.h"
#include "CSetupApp.h"
#include "CSetupBackground.h"
#include "ConsoleSetupUi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

void Settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void Grab(const QString& path) {
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    ConsoleSetupUi ui;
    CSetupBackground background;
    background.Create();
    {
        CInstallDirDlg installDir(ui, &background);
        installDir.m_strDir = QDir::homePath() + QStringLiteral("/QUARN/");
        installDir.show();
        Settle(500);
        Grab(out + QStringLiteral("/install-directory.png"));
    }

    QTemporaryDir dist;
    for (const QString& name : CSetupApp::FilesToInstall()) {
        QFile file(dist.path() + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(20 * 1000 * 1000, 'q'));
    }
    QDir::setCurrent(dist.path());
    QTemporaryDir dest;
    CFileCopier copier(ui, &background);
    copier.SetDestination(dest.path() + QStringLiteral("/QUARN"));
    for (const QString& name : CSetupApp::FilesToInstall()) {
        copier.AddFile(name);
    }
    bool grabbed = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        const CProgressDlg* progress = copier.ProgressDialog();
        if (!grabbed && progress != nullptr && progress->m_dFraction >= 0.45) {
            grabbed = true;
            // Let the bar's repaint reach the screen first.
            QCoreApplication::processEvents();
            Grab(out + QStringLiteral("/progress.png"));
        }
    });
    watcher.start(0);
    copier.CreateDestination();
    copier.CopyFiles();
    return 0;
}
