#include "CProgManDde.h"
#include "CSetupApp.h"
#include "QtSetupUi.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QtSetupUi ui;
    CProgManDde progman;
    CSetupApp setup(ui, progman, QCoreApplication::applicationFilePath(), QDir::homePath());
    // The whole installation runs inside InitInstance; no event loop follows it.
    setup.InitInstance();
    return 0;
}
